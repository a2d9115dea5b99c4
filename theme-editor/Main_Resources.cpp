// The title block and the resource slots: their lists, choosing a slot's file, and the
// preview of the selected slot as a picture or through the media player.
#include "theme-editor/Main.h"

#include "platform/media/MediaPlayerButtons.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/Utils.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lumarq {
namespace {

// The key column is widened where the style's font needs more room to show every key
// whole ("Idle background animation" among them).
void setColumnWidths(vcl::ValueListEditor* list, int keyWidth, int valueWidth)
{
    const QAbstractItemView* view = list; // where the size hint is public
    // Where the measured keys are wider they win: a hint of 160 against a keyWidth of 143 gives
    // 160. The hint measures the rows present now, so the list needs its strings before this call.
    list->setColumnWidths(std::max(keyWidth, view->sizeHintForColumn(0)), valueWidth);
}

} // namespace

void TMForm::createGeneralPage()
{
    tabGeneral = new QWidget(mPages);
    tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    auto* layout = new QVBoxLayout(tabGeneral);
    layout->setContentsMargins(4, 4, 4, 4);
    GeneralPanel = new QFrame(tabGeneral);
    GeneralPanel->setObjectName(QStringLiteral("GeneralPanel"));
    auto* panelLayout = new QVBoxLayout(GeneralPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GeneralPanel);

    GeneralDefs = new vcl::ValueListEditor(GeneralPanel);
    GeneralDefs->setObjectName(QStringLiteral("GeneralDefs"));
    GeneralDefs->setColumnTitles(QStringLiteral("Тег"), QStringLiteral("Значение"));
    GeneralDefs->setStrings(InitialTitleBlock());
    setColumnWidths(GeneralDefs, 87, 351);
    GeneralDefs->setAlwaysShowEditor(true);
    panelLayout->addWidget(GeneralDefs);
    mPages->addTab(tabGeneral, QStringLiteral("Основная информация"));

    // The handlers go on after the initial setStrings, so filling the list with its starting lines
    // does not reach GeneralDefsStringsChange and mark a new theme as modified.
    GeneralDefs->setSelectCellHandler([this](int row) { return GeneralDefsSelectCell(row); });
    connect(GeneralDefs, &vcl::ValueListEditor::stringsChanged, this,
            vcl::guard([this] { GeneralDefsStringsChange(); }));
}

void TMForm::createResourcesPage()
{
    tabResources = new QWidget(mPages);
    tabResources->setObjectName(QStringLiteral("tabResources"));
    auto* layout = new QHBoxLayout(tabResources);
    layout->setContentsMargins(4, 4, 4, 4);

    ResourceDefs = new QGroupBox(QStringLiteral("Resource assignment"), tabResources);
    ResourceDefs->setObjectName(QStringLiteral("ResourceDefs"));
    auto* listLayout = new QVBoxLayout(ResourceDefs);
    listLayout->setContentsMargins(4, 4, 4, 4);
    ResourceList = new vcl::ValueListEditor(ResourceDefs);
    ResourceList->setObjectName(QStringLiteral("ResourceList"));
    ResourceList->setColumnTitles(QStringLiteral("Имя ресурса"), QStringLiteral("Размещение ресурса"));
    ResourceList->setStrings(InitialResourceSlots());
    setColumnWidths(ResourceList, 143, 150);
    ResourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A path too long for its cell keeps its file name in sight.
    ResourceList->setTextElideMode(Qt::ElideMiddle);
    listLayout->addWidget(ResourceList);
    layout->addWidget(ResourceDefs, 1);

    ResPerviewBox = new QGroupBox(QStringLiteral("Просмотр"), tabResources);
    ResPerviewBox->setObjectName(QStringLiteral("ResPerviewBox"));
    // The group box has to exist by now, because the preview's widgets are put into it. The
    // preview in turn has to exist before the select handler below is set, since
    // ResourceListSelectCell draws into PreviewRes.
    createResourcePreview();
    layout->addWidget(ResPerviewBox);
    mPages->addTab(tabResources, QStringLiteral("Ресурсы"));

    ResourceList->setSelectCellHandler([this](int row) { return ResourceListSelectCell(row); });
    connect(ResourceList, &vcl::ValueListEditor::editButtonClicked, this,
            vcl::guard([this] { ResourceListEditButtonClick(); }));
    connect(ResourceList, &vcl::ValueListEditor::stringsChanged, this,
            vcl::guard([this] { ResourceListStringsChange(); }));
}

void TMForm::createResourcePreview()
{
    PreviewRes = new QLabel;
    PreviewRes->setObjectName(QStringLiteral("PreviewRes"));
    // The fixed size keeps the layout still when slots with pictures of different sizes are
    // selected; a smaller picture is centred in it.
    PreviewRes->setFixedSize(PreviewWidth, PreviewHeight);
    PreviewRes->setAlignment(Qt::AlignCenter);
    QVBoxLayout* layout = createPreviewBox(ResPerviewBox, Bevel2, QStringLiteral("Bevel2"), PreviewRes);

    MediaButtons = new media::MediaPlayerButtons(MediaPlayer, ResPerviewBox);
    MediaButtons->setObjectName(QStringLiteral("MediaPlayer"));
    layout->addWidget(MediaButtons);
    layout->addStretch(1);
}

// Works on the rows as they stand, so both lists must be filled first.
void TMForm::setFixedRowStates()
{
    for (int row = 0; row < ResourceList->rowCount(); ++row) {
        ResourceList->setEllipsis(row, true);
        // A path is not typed but chosen: the ellipsis button leads to BrowseResource, which
        // writes the value itself.
        ResourceList->setReadOnly(row, true);
    }
    // The last title key is Resolution. Once its row is read-only, GeneralDefsSelectCell answers
    // false for it.
    GeneralDefs->setReadOnly(GeneralDefs->findRow(QLatin1String(TitleBlockKeys.back())), true);
}

void TMForm::BrowseResource(int Row)
{
    // The row indexes ResourceKinds unchecked further down, and a negative row cast to size_t
    // would become a huge index. Rows 0 to 11 pass.
    if (Row < 0 || Row >= ResourceSlotCount)
        return;
    dlgOpen.title = QStringLiteral("Open ") + ResourceList->key(Row);
    // dlgOpen is a member that keeps its fields between calls, so each one used here is set or
    // cleared anew.
    dlgOpen.defaultExtension.clear();
    dlgOpen.fileName = ResourceList->valueAt(Row);
    // The slot's kind is itself the index into ResourceFilters: a SoundSlot takes entry 1. The
    // enum's values and the order of the filters must stay in step.
    dlgOpen.filter = QLatin1String(ResourceFilters[ResourceKinds[static_cast<size_t>(Row)]]);
    const auto chosen = dialogs::host().file(dlgOpen);
    if (!chosen)
        return;
    ResourceList->setValueAt(Row, *chosen);
    SetModified(true);
    ShowResourcePreview(Row);
}

// Shows a slot either in the picture label or through the media player, and empties the one it
// does not use. Both selecting a row and choosing a file for it end here.
void TMForm::ShowResourcePreview(int Row)
{
    if (Row < 0 || Row >= ResourceSlotCount)
        return;
    const QString path = ResourceList->valueAt(Row);
    if (ResourceKinds[static_cast<size_t>(Row)] == SoundSlot) {
        clearResourcePicture();
        if (FileExists(path)) {
            MediaPlayer.setFileName(path);
            MediaPlayer.open();
        } else {
            // With no file to play, the player also gives up the previous slot's file, so its
            // buttons do not act on a sound that belongs to another row.
            MediaPlayer.close();
            MediaPlayer.setFileName(QString());
        }
        return;
    }
    // From here on the slot is a picture, so the player lets go of its sound before any of the
    // returns below.
    MediaPlayer.close();
    MediaPlayer.setFileName(QString());
    if (!FileExists(path)) {
        clearResourcePicture();
        return;
    }
    // Letter case counts: "picture.JPG" keeps what the preview showed. A picture that
    // does not decode leaves the preview empty rather than showing another slot's.
    const QString extension = QFileInfo(path).suffix();
    // suffix() is the part after the last dot: "menu.v2.jpg" gives "jpg".
    const bool jpeg = extension == QLatin1String("jpeg") || extension == QLatin1String("jpg");
    if (!jpeg && extension != QLatin1String("gif"))
        return;
    // Clearing waits until the extension is accepted. Done earlier, it would also wipe the preview
    // for the files that are meant to leave it alone.
    clearResourcePicture();
    if (jpeg)
        showResourcePicture(vcl::loadPicture(path, "jpeg"));
    else
        showResourceAnimation(path);
}

// A null image turns into a null pixmap, which leaves the label blank.
void TMForm::showResourcePicture(const QImage& picture)
{
    PreviewRes->setPixmap(QPixmap::fromImage(picture));
}

void TMForm::showResourceAnimation(const QString& path)
{
    const QImage first = vcl::loadPicture(path, "gif");
    QImageReader frames(path, "gif");
    // A GIF with one frame is shown as a still picture. The reader answers 0 when it cannot tell
    // the number of frames, and that takes the same path.
    if (frames.imageCount() < 2)
        return showResourcePicture(first);
    // QLabel does not take ownership in setMovie. The label is the parent as a backstop, while
    // clearResourcePicture deletes the movie as soon as the preview changes.
    auto* movie = new QMovie(path, "gif", PreviewRes);
    PreviewRes->setMovie(movie);
    movie->start();
}

void TMForm::clearResourcePicture()
{
    // The pointer is fetched first because clear() makes the label forget its movie; deleting only
    // afterwards means that the label never holds a dead one. For a still picture it is null, and
    // the delete does nothing.
    QMovie* movie = PreviewRes->movie();
    PreviewRes->clear();
    delete movie;
}

bool TMForm::GeneralDefsSelectCell(int Row)
{
    return !GeneralDefs->isReadOnly(Row);
}

void TMForm::GeneralDefsStringsChange()
{
    SetModified(true);
}

bool TMForm::ResourceListSelectCell(int Row)
{
    // Selecting a row is what drives the preview. The answer is true even though setFixedRowStates
    // makes these rows read-only, so unlike in the title block they can still be selected.
    ShowResourcePreview(Row);
    return true;
}

void TMForm::ResourceListEditButtonClick()
{
    BrowseResource(ResourceList->currentRow());
}

void TMForm::ResourceListStringsChange()
{
    // The signal does not say which slot changed, so the background is loaded again after every
    // change. It has to come before the repaint, which would otherwise draw the old picture.
    LoadBackgroundImage(ResourceList->value(QLatin1String(SkinMenuIdleImageKey)));
    repaintEditor();
    SetModified(true);
}

} // namespace lumarq
