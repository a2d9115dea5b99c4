// The main window's frame: menus, status bar, pages, the modified mark, start-up and end.
#include "theme-editor/Main.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/StatusPanel.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/Utils.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumarq {

// Builds the theme editor's window in code and carries it from start-up to close. The constructor
// makes the dialogs, menus, status bar and pages first, and calls FormCreate last, because
// InitEditor writes to the table, the tabs and the status panels without checking that they exist.
// From then on, menu commands and page changes reach their handler methods through vcl::guard.
// Closing goes through closeEvent to ConfirmSaveChanges, and the destructor releases what
// InitEditor loaded. The modified mark and the copied colour are shared state that the status bar
// shows.
TMForm::TMForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MForm"));
    setWindowTitle(QStringLiteral("Orvalin mobile W88 Lumarq"));
    // Read directly: the image plugins would cost the start-up a few milliseconds.
    setWindowIcon(QIcon(QPixmap::fromImage(vcl::readBitmapFile(QStringLiteral(":/lumarq/icon.bmp")))));
    // Set before the child widgets are made, since createStatusBar relies on the window's font
    // being in place.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    createDialogs();
    // Long writes and extractions keep the window painted and show the member at work.
    Zipper.setProgress([](archive::Zipper::Work work, const QString& member, double done) {
        // Outside a LongCommand there is no guard to report to, so the report is dropped and no
        // events are processed.
        if (LongCommand* command = LongCommand::running())
            command->progress((work == archive::Zipper::Work::Writing ? QStringLiteral("Writing \"%1\"...")
                                                                      : QStringLiteral("Extracting \"%1\"..."))
                                  .arg(member),
                              done);
    });
    createMenus();
    createStatusBar();
    createPages();
    connectMenuCommands();
    resize(523, 371);
    setMinimumSize(460, 360);
    centreOnScreen();
    vcl::handleExceptions([this] { FormCreate(); });
}

// The children still exist here, so the member pointers stay valid through FormDestroy. The search
// is recursive and so reaches menu actions and nested widgets. Only connections that end at this
// window are cut.
TMForm::~TMForm()
{
    // QWidget tears the children down after this class's part is gone; their signals
    // must not reach it then.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    FormDestroy();
}

void TMForm::createDialogs()
{
    dlgColor.fullOpen = true;
    dlgOpen.mode = dialogs::FileDialog::Mode::Open;
    dlgOpen.mustExist = true;
    dlgSave.mode = dialogs::FileDialog::Mode::Save;
    dlgSave.confirmOverwrite = true;
}

// Only makes the items; connectMenuCommands gives them their handlers once the pages exist. The
// menus own the actions, and the members merely point at them. LongCommand finds its actions by
// walking the menu bar, so an item added here is disabled during a long command without further
// work.
void TMForm::createMenus()
{
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mmFile = menuBar()->addMenu(QStringLiteral("Файл"));
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmOpenTheme = item(mmFile, "mmOpenTheme", QStringLiteral("Открыть проект..."));
    mmSaveTheme = item(mmFile, "mmSaveTheme", QStringLiteral("Сохранить проект"));
    mmSaveThemeAs = item(mmFile, "mmSaveThemeAs", QStringLiteral("Сохранить проект как..."));
    mmFile->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmImportTheme = item(mmFile, "mmImportTheme", QStringLiteral("Импортировать тему"));
    mmFile->addSeparator()->setObjectName(QStringLiteral("N4"));
    mmImportColorSkin = item(mmFile, "mmImportColorSkin", QStringLiteral("Импорт цветовой схемы"));
    mmExportColorSkin = item(mmFile, "mmExportColorSkin", QStringLiteral("Экспорт цветовой схемы"));
    mmFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mmExit = item(mmFile, "mmExit", QStringLiteral("Выход"));

    mmEdit = menuBar()->addMenu(QStringLiteral("Правка"));
    mmEdit->setObjectName(QStringLiteral("mmEdit"));
    mmCopyColor = item(mmEdit, "mmCopyColor", QStringLiteral("Копировать цвет"));
    mmCopyColor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mmPasteColor = item(mmEdit, "mmPasteColor", QStringLiteral("Вставить цвет"));
    mmPasteColor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    mmTheme = menuBar()->addMenu(QStringLiteral("Тема"));
    mmTheme->setObjectName(QStringLiteral("mmTheme"));
    mmBuild = item(mmTheme, "mmBuild", QStringLiteral("Создать тему"));
    mmTheme->addSeparator()->setObjectName(QStringLiteral("N3"));
    mmValidate = item(mmTheme, "mmValidate", QStringLiteral("Правка темы"));
}

// Passing this as the context object makes the window the receiver of each connection, which is
// what the destructor's disconnect matches on. A connection made without it would survive that
// loop.
void TMForm::connectMenuCommands()
{
    connect(mmOpenTheme, &QAction::triggered, this, vcl::guard([this] { mmOpenThemeClick(); }));
    connect(mmSaveTheme, &QAction::triggered, this, vcl::guard([this] { mmSaveThemeClick(); }));
    connect(mmSaveThemeAs, &QAction::triggered, this, vcl::guard([this] { mmSaveThemeAsClick(); }));
    connect(mmImportTheme, &QAction::triggered, this, vcl::guard([this] { mmImportThemeClick(); }));
    connect(mmImportColorSkin, &QAction::triggered, this, vcl::guard([this] { mmImportColorSkinClick(); }));
    connect(mmExportColorSkin, &QAction::triggered, this, vcl::guard([this] { mmExportColorSkinClick(); }));
    connect(mmExit, &QAction::triggered, this, vcl::guard([this] { mmExitClick(); }));
    connect(mmCopyColor, &QAction::triggered, this, vcl::guard([this] { mmCopyColorClick(); }));
    connect(mmPasteColor, &QAction::triggered, this, vcl::guard([this] { mmPasteColorClick(); }));
    connect(mmBuild, &QAction::triggered, this, vcl::guard([this] { mmBuildClick(); }));
    connect(mmValidate, &QAction::triggered, this, vcl::guard([this] { mmValidateClick(); }));
}

// Panel 0 holds the modified mark as text, panel 1 is painted by mStatusBarDrawPanel with the
// copied colour, and panel 2 holds the path. The handlers address them by these indexes.
void TMForm::createStatusBar()
{
    // Each widget is made inside its container, so that it measures itself in the
    // window's font from the start: one made alone would load the default font's faces
    // first, for nothing.
    mStatusBarPanels[0] = new vcl::StatusPanel(50, Qt::AlignCenter, statusBar());
    mStatusBarPanels[1] = new vcl::StatusPanel(50, Qt::AlignLeft | Qt::AlignVCenter, statusBar());
    mStatusBarPanels[2] = new vcl::StatusPanel(0, Qt::AlignLeft | Qt::AlignVCenter, statusBar());
    mStatusBarPanels[1]->setDrawHandler(
        [this](QPainter& canvas, const QRect& rect) { mStatusBarDrawPanel(1, rect, canvas); });
    statusBar()->setObjectName(QStringLiteral("mStatusBar"));
    statusBar()->addWidget(mStatusBarPanels[0]);
    statusBar()->addWidget(mStatusBarPanels[1]);
    // A 50-pixel panel cannot show a path, so the path panel takes the rest.
    statusBar()->addWidget(mStatusBarPanels[2], 1);
}

void TMForm::createPages()
{
    mPanel = new QWidget(this);
    mPanel->setObjectName(QStringLiteral("mPanel"));
    auto* layout = new QVBoxLayout(mPanel);
    layout->setContentsMargins(2, 2, 2, 2);
    mPages = new QTabWidget(mPanel);
    mPages->setObjectName(QStringLiteral("mPages"));
    layout->addWidget(mPages);
    setCentralWidget(mPanel);

    // The order of the tabs has to match GeneralPage, ResourcesPage and ColorPage, and the array
    // in mPagesChange.
    createGeneralPage();
    createResourcesPage();
    createColorPage();
    // Connected last: a QTabWidget already emits currentChanged when its first tab is added, and
    // mPagesChange would then run with some of the page controls still null.
    connect(mPages, &QTabWidget::currentChanged, this, vcl::guard([this] { mPagesChange(); }));
}

void TMForm::createColorPage()
{
    tabColorSheme = new QWidget(mPages);
    tabColorSheme->setObjectName(QStringLiteral("tabColorSheme"));
    auto* layout = new QHBoxLayout(tabColorSheme);
    layout->setContentsMargins(4, 4, 4, 4);

    ColorDefs = new QGroupBox(QStringLiteral("Выбор цвета"), tabColorSheme);
    ColorDefs->setObjectName(QStringLiteral("ColorDefs"));
    auto* colorLayout = new QVBoxLayout(ColorDefs);
    colorLayout->setContentsMargins(4, 4, 4, 4);
    createColorGrid();
    colorLayout->addWidget(ColorGrid);
    // The stretch of 1 gives the table the spare width, while the preview box beside it has no
    // stretch.
    layout->addWidget(ColorDefs, 1);

    ColPreviewBox = new QGroupBox(QStringLiteral("Просмотр"), tabColorSheme);
    ColPreviewBox->setObjectName(QStringLiteral("ColPreviewBox"));
    createPreview();
    layout->addWidget(ColPreviewBox);

    mPages->addTab(tabColorSheme, QStringLiteral("Цветовая схема"));
}

// Needs the final size, so it follows resize. With 1920 by 1040 pixels available from (0, 0) and a
// frame of 523 by 371, the corner lands at (698, 334). Without a screen the window stays where it
// is.
void TMForm::centreOnScreen()
{
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TMForm::FormCreate()
{
    SetProjectFileName(QString());
    InitEditor();
}

void TMForm::FormDestroy()
{
    FreeEditor();
}

// While a LongCommand runs, its event filter takes the close before it gets here; closeWhenIdle
// calls close() again afterwards, and the question is asked then.
void TMForm::closeEvent(QCloseEvent* event)
{
    // File > Exit and the close box alike. A save that fails keeps the window, as a
    // cancelled question does: the work is still unsaved.
    bool canClose = false;
    vcl::handleExceptions([&] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
}

bool TMForm::FormCloseQuery()
{
    return ConfirmSaveChanges();
}

// Replaces the zeroed, transparent scheme with the default one, all elements opaque. The table's
// items must exist already, as their text is set through unchecked pointers.
void TMForm::InitEditor()
{
    BackgroundImageFile.clear();
    LoadBackgroundImage(QString());
    CheckedBitmap = vcl::loadBitmapResource(QStringLiteral("INT_CHECKED"));
    UncheckedBitmap = vcl::loadBitmapResource(QStringLiteral("INT_UNCHECKED"));
    Scenes = std::make_unique<TScenes>();
    CurrentScene = ElementScenes[static_cast<size_t>(currentRow())];
    for (int row = 0; row < ElementCount; ++row) {
        // Rows count from 0 and elements from 1: row 0 shows "1" and ElementNames[0].
        ColorGrid->item(row, 0)->setText(QString::number(row + 1));
        ColorGrid->item(row, 1)->setText(QString::fromLatin1(ElementNames[static_cast<size_t>(row)]));
    }
    for (int row = 0; row < ElementCount; ++row)
        SetElementOpaque(row, true);
    for (int row = 0; row < ElementCount; ++row)
        SetElementColor(row, DefaultColors[static_cast<size_t>(row)]);
    setFixedRowStates();
    mPages->setCurrentIndex(0);
    ColorCopied = false;
    // Called directly because setCurrentIndex(0) emits nothing when page 0 is already current.
    UpdateEditMenu();
    // Last, so that the fresh scheme starts unmarked whatever the calls above did to the mark.
    SetModified(false);
}

void TMForm::FreeEditor()
{
    Scenes.reset();
    CheckedBitmap = QImage();
    UncheckedBitmap = QImage();
}

void TMForm::SetModified(bool Value)
{
    // The first SetModified(false) at start-up ends here, as Modified begins false.
    if (Value == Modified)
        return;
    Modified = Value;
    mStatusBarPanels[0]->setText(Value ? QStringLiteral("Modified") : QString());
}

// The table paints its cells on its viewport, which therefore needs an update of its own. Both
// calls only queue a repaint.
void TMForm::repaintEditor()
{
    update();
    ColorGrid->viewport()->update();
}

void TMForm::mmExitClick()
{
    // Goes through closeEvent, so unsaved work is asked about; quitting the application directly
    // could skip that.
    close();
}

void TMForm::mPagesChange()
{
    QWidget* const controls[] = {GeneralDefs, ResourceList, ColorGrid};
    const int page = mPages->currentIndex();
    // currentIndex() is -1 when there is no current page.
    if (page >= 0 && page < 3)
        controls[page]->setFocus(Qt::OtherFocusReason);
    UpdateEditMenu();
}

void TMForm::mStatusBarDrawPanel(int Panel, const QRect& Rect, QPainter& Canvas)
{
    // ColorCopied decides, not the value: a CopiedColor of 0 is black, a colour that can be
    // copied.
    if (Panel != 1 || !ColorCopied)
        return;
    QRect r = InflateRectBy(Rect, -1);
    vcl::frameRect(Canvas, r, Qt::black);
    // Shrunk once more so that the fill leaves the black frame visible.
    r = InflateRectBy(r, -1);
    // ColorValue keeps red in the lowest byte, the reverse of QRgb, hence the conversion: 0x0000FF
    // becomes QColor(255, 0, 0), pure red.
    vcl::fillRect(Canvas, r, ToQColor(CopiedColor));
}

} // namespace lumarq
