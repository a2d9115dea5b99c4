// The phone-screen preview beside the colour table: its controls, the background
// picture or colour under the layers, and the drawing of the shown scene.
#include "theme-editor/Main.h"

#include "platform/text/Failure.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Panel.h"
#include "theme-editor/Utils.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lumarq {
namespace {

// Composes the preview in an image that PreviewImage shows: the colour or picture at the bottom,
// the current scene on top. Painting the form runs DrawPreview, so the handlers here only change
// state and ask for an update. LoadBackgroundImage keeps BackgroundImage and the path it came from
// in step, and DrawPreview falls back to the colour while no picture is held or the box is
// unchecked.
constexpr int PreviewBoxWidth = 145;

// Mirrors each channel, so white gives black and (200, 30, 90) gives (55, 225, 165).
// ChooseBackgroundColor uses it for the caption on the colour panel.
QColor inverted(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace

// Hands back two things: the frame through bevel, and the layout, to which the caller adds its
// controls below the picture. The box must not have a layout yet.
QVBoxLayout* TMForm::createPreviewBox(QGroupBox* box, QFrame*& bevel, const QString& bevelName, QWidget* picture)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    bevel = new QFrame(box);
    bevel->setObjectName(bevelName);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(1, 1, 1, 1);
    bevelLayout->addWidget(picture);
    layout->addWidget(bevel, 0, Qt::AlignHCenter);
    // Wider than 145 pixels where the style's frames need it: a narrower box would cut
    // off the screen's right-hand columns.
    box->setFixedWidth(std::max(PreviewBoxWidth, box->minimumSizeHint().width()));
    return layout;
}

void TMForm::createPreview()
{
    PreviewImage = new vcl::Image(PreviewWidth, PreviewHeight, ColPreviewBox);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    QVBoxLayout* layout = createPreviewBox(ColPreviewBox, PreviewBevel, QStringLiteral("PreviewBevel"), PreviewImage);

    UseBackgroundImage = new QCheckBox(QStringLiteral("Рисунок фона"), ColPreviewBox);
    UseBackgroundImage->setObjectName(QStringLiteral("UseBackgroundImage"));
    // Checked before the signal is connected, so the handler does not run during construction.
    UseBackgroundImage->setChecked(true);
    layout->addWidget(UseBackgroundImage);

    BackgroundColor = new vcl::Panel(QStringLiteral("Цвет фона"), ColPreviewBox);
    BackgroundColor->setObjectName(QStringLiteral("BackgroundColor"));
    BackgroundColor->setFixedHeight(22);
    layout->addWidget(BackgroundColor);
    layout->addStretch(1);

    connect(UseBackgroundImage, &QCheckBox::toggled, this, vcl::guard([this] { UseBackgroundImageClick(); }));
    connect(BackgroundColor, &vcl::Panel::clicked, this, vcl::guard([this] { BackgroundColorClick(); }));
}

void TMForm::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    vcl::handlePaintExceptions([this] { FormPaint(); });
}

void TMForm::FormPaint()
{
    DrawPreview();
}

void TMForm::DrawPreview()
{
    QImage& canvas = PreviewImage->picture();
    QPainter painter(&canvas);
    const bool picture = UseBackgroundImage->isChecked() && !BackgroundImage.isNull();
    // A small picture leaves part of the screen to the colour, not to earlier paints.
    if (!picture || BackgroundImage.width() < canvas.width() || BackgroundImage.height() < canvas.height())
        painter.fillRect(canvas.rect(), BackgroundColor->color());
    // The picture is drawn unscaled from the top left corner; whatever exceeds the canvas is cut
    // off.
    if (picture)
        painter.drawImage(0, 0, BackgroundImage);
    if (Scenes)
        Scenes->Draw(CurrentScene, painter);
    // Painting on the image has to end before the widget is asked to show it.
    painter.end();
    PreviewImage->update();
}

// An empty path drops the picture, while a path to a missing file keeps the present one.
void TMForm::LoadBackgroundImage(const QString& Path)
{
    if (Path.isEmpty()) {
        BackgroundImageFile.clear();
        BackgroundImage = QImage();
        update();
        return;
    }
    // The path already shown is not read again, even if the file has changed. To force a reload,
    // clear with an empty path first, as takeOverColorSkin does.
    if (Path == BackgroundImageFile || !FileExists(Path))
        return;
    if (QFileInfo(Path).suffix() == QLatin1String("jpg")) {
        QImage image;
        try {
            image = vcl::loadPicture(Path, "jpeg");
        } catch (const text::Failure&) {
            // Forgotten at once, so the box comes once and choosing the file again retries.
            BackgroundImageFile.clear();
            BackgroundImage = QImage();
            update();
            throw;
        }
        // Recorded only after a successful read, so the path never names a picture that was not
        // loaded.
        BackgroundImageFile = Path;
        BackgroundImage = image.convertToFormat(QImage::Format_RGB32);
    }
    update();
}

void TMForm::ChooseBackgroundColor()
{
    dlgColor.initial = BackgroundColor->color();
    if (const auto chosen = dialogs::host().color(dlgColor)) {
        BackgroundColor->setColor(*chosen);
        // The caption follows the new background so that it stays readable.
        BackgroundColor->setFontColor(inverted(*chosen));
    }
}

void TMForm::UseBackgroundImageClick()
{
    update();
}

void TMForm::BackgroundColorClick()
{
    ChooseBackgroundColor();
    update();
}

} // namespace lumarq
