#pragma once

#include "platform/dialogs/DialogHost.h"
#include "platform/media/MediaPlayer.h"
#include "platform/zip/Zipper.h"
#include "theme-editor/ColorDefinitions.h"
#include "theme-editor/ScreenClasses.h"

#include <QImage>
#include <QMainWindow>
#include <QTableWidget>

#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QVBoxLayout;

namespace media {
class MediaPlayerButtons;
}

namespace vcl {
class Image;
class Panel;
class StatusPanel;
class ValueListEditor;
}

namespace lumarq {

// The phone's screen, which both previews show at its size.
constexpr int PreviewWidth = 132;
constexpr int PreviewHeight = 176;

// The window's pages.
constexpr int GeneralPage = 0;
constexpr int ResourcesPage = 1;
constexpr int ColorPage = 2;

class TMForm;

// The colour table: tells the window about focus changes with their reason and
// about plain clicks (a press and a release on one cell), and keeps Ctrl+C and Ctrl+V
// away from the system clipboard.
class ColorGridView : public QTableWidget {
    Q_OBJECT
public:
    explicit ColorGridView(QWidget* parent = nullptr);

signals:
    void focusChanged(bool focused, Qt::FocusReason reason);
    void cellClickedAt(const QPoint& position);
    void resized();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool afterDoubleClick_ = false;
    QPersistentModelIndex pressedCell_;
};

// The theme editor's main window.
class TMForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMForm(QWidget* parent = nullptr);
    ~TMForm() override;

    // The editor's state.
    QImage CheckedBitmap;
    QImage UncheckedBitmap;
    QString BackgroundImageFile;
    QImage BackgroundImage; // null while no background picture is loaded
    int CurrentScene = 0;
    std::unique_ptr<TScenes> Scenes;
    bool Modified = false;
    QString ProjectFileName;
    bool ColorCopied = false;
    ColorValue CopiedColor = 0;

    // Components.
    QMenu* mmFile = nullptr;
    QAction* mmOpenTheme = nullptr;
    QAction* mmSaveTheme = nullptr;
    QAction* mmSaveThemeAs = nullptr;
    QAction* mmImportTheme = nullptr;
    QAction* mmImportColorSkin = nullptr;
    QAction* mmExportColorSkin = nullptr;
    QAction* mmExit = nullptr;
    QMenu* mmEdit = nullptr;
    QAction* mmCopyColor = nullptr;
    QAction* mmPasteColor = nullptr;
    QMenu* mmTheme = nullptr;
    QAction* mmBuild = nullptr;
    QAction* mmValidate = nullptr;

    vcl::StatusPanel* mStatusBarPanels[3] = {};
    QWidget* mPanel = nullptr;
    QTabWidget* mPages = nullptr;
    QWidget* tabGeneral = nullptr;
    QWidget* tabResources = nullptr;
    QWidget* tabColorSheme = nullptr;
    QFrame* GeneralPanel = nullptr;
    vcl::ValueListEditor* GeneralDefs = nullptr;
    QGroupBox* ResourceDefs = nullptr;
    vcl::ValueListEditor* ResourceList = nullptr;
    QGroupBox* ResPerviewBox = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* PreviewRes = nullptr; // plays an animated GIF through a QMovie of its own
    media::MediaPlayer MediaPlayer;
    media::MediaPlayerButtons* MediaButtons = nullptr; // MediaPlayer's Play, Pause and Stop
    QGroupBox* ColorDefs = nullptr;
    QGroupBox* ColPreviewBox = nullptr;
    ColorGridView* ColorGrid = nullptr;
    QFrame* PreviewBevel = nullptr;
    vcl::Image* PreviewImage = nullptr;
    QCheckBox* UseBackgroundImage = nullptr;
    vcl::Panel* BackgroundColor = nullptr;

    // The shared dialogs with their fixed options; each command sets the rest.
    dialogs::ColorDialog dlgColor;
    dialogs::FileDialog dlgOpen;
    dialogs::FileDialog dlgSave;
    archive::Zipper Zipper;

    void SetModified(bool Value);
    void SetProjectFileName(const QString& FileName);
    void SetElementColor(int Row, ColorValue Color);
    void ToggleElementOpaque(int Row);
    void SetElementOpaque(int Row, bool Value);
    void EditElementColor(int Row);
    void ApplyColorsToScenes();
    void UpdateEditMenu();
    void CopyColor();
    void PasteColor();
    void InitEditor();
    void FreeEditor();
    void LayoutColorGrid();
    void DrawPreview();
    void LoadBackgroundImage(const QString& Path);
    void ChooseBackgroundColor();
    bool ChooseProjectFileName();
    void SaveProject();
    void SaveProjectAs();
    void OpenProject();
    bool ConfirmSaveChanges();
    void BrowseResource(int Row);
    void ShowResourcePreview(int Row);
    // Writes a colour skin archive; ArchivePath is its path, or empty when none was
    // written, and then Reason, when given, why (empty after a check's own message or
    // a cancelled dialog). For a build (ForExport false) the archive goes into
    // BuildFolder.
    void MakeColorSkin(bool ForExport, QString& ArchivePath, const QString& BuildFolder = QString(),
                       QString* Reason = nullptr);
    bool ValidateTheme();
    // ConfigPath is empty when the file could not be written, and Reason, when given,
    // says why.
    void WriteThemeConfig(const QString& Folder, const QString& SkinArchive, QString& ConfigPath,
                          QString* Reason = nullptr);
    void BuildTheme();
    void ImportTheme();
    void ImportColorSkin();

    // Whether the colour table has the input focus as the user sees it: opening a
    // menu or a dialog does not take it away.
    bool colorGridFocused() const { return colorGridFocused_; }

    // Event handlers.
    void FormCreate();
    void FormDestroy();
    // Whether the window may close; every way of closing it asks this first.
    bool FormCloseQuery();
    void mmOpenThemeClick();
    void mmSaveThemeClick();
    void mmSaveThemeAsClick();
    void mmExitClick();
    void mmImportThemeClick();
    void mmImportColorSkinClick();
    void mmExportColorSkinClick();
    void mmBuildClick();
    void mmValidateClick();
    void tabColorShemeResize();
    void ColorGridDrawCell(int Column, int Row, const QRect& Rect, QPainter& Canvas);
    void ColorGridClick(const QPoint& Position);
    void ColorGridDblClick();
    void ColorGridSelectCell(int Column, int Row);
    void ColorGridChangeFocus(bool Focused, Qt::FocusReason Reason);
    void mPagesChange();
    void mmCopyColorClick();
    void mmPasteColorClick();
    void mStatusBarDrawPanel(int Panel, const QRect& Rect, QPainter& Canvas);
    void FormPaint();
    void UseBackgroundImageClick();
    void BackgroundColorClick();
    bool GeneralDefsSelectCell(int Row);
    void GeneralDefsStringsChange();
    bool ResourceListSelectCell(int Row);
    void ResourceListEditButtonClick();
    void ResourceListStringsChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createDialogs();
    void createMenus();
    void createStatusBar();
    void createPages();
    void createGeneralPage();
    void createResourcesPage();
    void createColorPage();
    void createColorGrid();
    // A preview box's layout with the picture in a sunken bevel at the top.
    QVBoxLayout* createPreviewBox(QGroupBox* box, QFrame*& bevel, const QString& bevelName, QWidget* picture);
    void createPreview();
    void createResourcePreview();
    void setFixedRowStates();
    // The open dialog for a file of the filter's kind, with an empty file name; the
    // chosen path, or nothing when cancelled.
    std::optional<QString> chooseFileToOpen(const QString& title, const char* extension, const char* filter);
    bool checkSkinPictures(const QString& applicationImage, const QString& menuIdleImage);
    // The colour skin's members gathered and written to the archive; raises
    // text::Failure with the reason when the archive was not written whole. Gives the
    // failure to remove the members' folder afterwards, or an empty text.
    QString writeColorSkin(const QString& archivePath, const QString& applicationImage, const QString& menuIdleImage,
                        text::Sync sync);
    // Whether the theme's members (the ten slots' files, the configuration and the colour
    // skin) have names of their own, letter case aside; the check's warning when not.
    bool checkMemberNames();
    // Writes the theme archive; the message that tells the outcome.
    struct BuildOutcome {
        dialogs::Icon icon;
        QString text;
    };
    BuildOutcome writeTheme(const QString& archivePath, QString& cleanupFailure);
    // Shows the message, then the page with the list's row selected and focused.
    void showProblem(dialogs::Icon icon, const QString& message, int page, vcl::ValueListEditor* list, int row);
    QString buildFolderBase() const;
    // Extracts the archive into the folder, made first when missing, and gives the
    // names of its members; nothing, after showError, when it cannot be read, is refused
    // or holds no file, and after showDiskFull with the reason when the disk has no room.
    // The title names the command in its progress.
    std::optional<QStringList> extractInto(const QString& title, const QString& archivePath, const QString& folder,
                                           void (*showError)(), void (*showDiskFull)(const QString& reason));
    // Points the skin pictures and the colours at a colour skin extracted into the folder.
    void takeOverColorSkin(const QString& folder, const QStringList& members);
    void showResourcePicture(const QImage& picture);
    void showResourceAnimation(const QString& path);
    void clearResourcePicture();
    void connectMenuCommands();
    void centreOnScreen();
    void repaintEditor();
    int currentRow() const;

    bool colorGridFocused_ = false;
};

// "Cannot create color skin.", for the export and the build, with the reason on a
// second line when there is one.
void ShowColorSkinError(const QString& Reason = QString());
// The text, and the reason on a second line when there is one.
QString WithReason(const QString& Text, const QString& Reason);
void ShowThemeImportError();
void ShowColorSkinFileError();
// The import's message that the disk is full, the reason on a second line.
void ShowThemeImportDiskFull(const QString& reason);
void ShowColorSkinDiskFull(const QString& reason);

} // namespace lumarq
