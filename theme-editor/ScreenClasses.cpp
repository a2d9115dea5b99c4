// The preview's layers: masks recoloured per element and the scenes' colour layers.
#include "theme-editor/ScreenClasses.h"

#include "platform/vcl/Resources.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace lumarq {
namespace {

// Colour layers keep their own colours, so this fixed near-black marks their see-through pixels; a
// mask uses its TransparentColor instead.
constexpr ColorValue ColorLayerKey = MakeColor(1, 1, 1);

int numberField(const QString& name, int k, int limit)
{
    // An empty field fails toInt too, so a name with too few parts is refused just like a number
    // out of range.
    const QString field = GetNamePart(name, k);
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < 0 || value > limit)
        throw text::Failure(QStringLiteral("'%1' is not a valid number in the layer name %2").arg(field, name));
    return value;
}

// The key moves off a colour the element takes, so the element never vanishes into it.
ColorValue movedKey(ColorValue key)
{
    // Every channel moves by exactly one, so the result always differs from the input: white
    // becomes (254, 254, 254), and that becomes white again.
    auto step = [](int channel) { return channel == 255 ? 254 : channel + 1; };
    return MakeColor(step(RedOf(key)), step(GreenOf(key)), step(BlueOf(key)));
}

QRgb toRgb(ColorValue c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

bool isNumber(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString GetNamePart(const QString& Name, int K)
{
    return Name.section(u'_', K, K);
}

TScreenItem::TScreenItem(const QString& Name)
{
    // Fields 0, 2, 3 and 4 hold scene, element, left and top: "3_BW_12_40_25" is a mask of scene
    // 3, element 12, at (40, 25).
    IsColorLayer = Name.contains(QLatin1String("_CL_"));
    Left = numberField(Name, 3, 0xFFFF);
    Top = numberField(Name, 4, 0xFFFF);
    // The limit of 255 keeps the cast from wrapping; 256 would otherwise turn into element 0.
    ElementId = static_cast<std::uint8_t>(numberField(Name, 2, 0xFF));
    Scene = static_cast<std::uint8_t>(numberField(Name, 0, 0xFF));

    QImage loaded = vcl::loadBitmapResource(Name);
    // The pixel loops here, in RecolorMask and in makePicture step three bytes per pixel, so any
    // other format is converted first.
    Bitmap = loaded.format() == QImage::Format_BGR888 ? std::move(loaded)
                                                      : loaded.convertToFormat(QImage::Format_BGR888);
    if (Bitmap.isNull())
        throw ENotification(QStringLiteral("Cannot create bitmap"));
    if (IsColorLayer)
        return;
    const int width = Bitmap.width();
    shape_.resize(static_cast<size_t>(width) * static_cast<size_t>(Bitmap.height()));
    auto shape = shape_.begin();
    for (int y = 0; y < Bitmap.height(); ++y) {
        const uchar* bgr = Bitmap.constScanLine(y);
        // The AND is 0xFF only when all three channels are 255; any other pixel, however light,
        // belongs to the element.
        for (int x = 0; x < width; ++x, bgr += 3)
            *shape++ = (bgr[0] & bgr[1] & bgr[2]) != 0xFF;
    }
}

void TScreenItem::SetColor(ColorValue NewColor)
{
    Color = NewColor;
    if (IsMask() && !Bitmap.isNull())
        RecolorMask();
}

void TScreenItem::RecolorMask()
{
    // With colour and key equal, makePicture would turn the whole element transparent. The
    // background needs no separate update, since the loop below rewrites it with the new key.
    if (Color == TransparentColor)
        TransparentColor = movedKey(TransparentColor);
    const uchar key[3] = {uchar(BlueOf(TransparentColor)), uchar(GreenOf(TransparentColor)),
                          uchar(RedOf(TransparentColor))};
    const uchar ink[3] = {uchar(BlueOf(Color)), uchar(GreenOf(Color)), uchar(RedOf(Color))};
    const int width = Bitmap.width();
    auto shape = shape_.cbegin();
    for (int y = 0; y < Bitmap.height(); ++y) {
        uchar* row = Bitmap.scanLine(y);
        for (int x = 0; x < width; ++x, row += 3)
            std::memcpy(row, *shape++ ? ink : key, 3);
    }
    // Draw reuses the old picture until this flag is set, so any code that changes Bitmap or
    // TransparentColor has to set it.
    pictureStale_ = true;
}

void TScreenItem::makePicture() const
{
    if (picture_.size() != Bitmap.size())
        picture_ = QImage(Bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture_.isNull())
        throw ENotification(QStringLiteral("Cannot create bitmap"));
    const QRgb key = toRgb(IsColorLayer ? ColorLayerKey : TransparentColor);
    const int width = Bitmap.width();
    for (int y = 0; y < Bitmap.height(); ++y) {
        const uchar* bgr = Bitmap.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < width; ++x, bgr += 3) {
            const QRgb pixel = qRgb(bgr[2], bgr[1], bgr[0]);
            // Both sides carry alpha 255 from qRgb, so the comparison is on colour alone; 0 is a
            // fully transparent pixel.
            out[x] = pixel == key ? 0 : pixel;
        }
    }
    pictureStale_ = false;
}

void TScreenItem::Draw(QPainter& Canvas) const
{
    if (Bitmap.isNull() || !Visible)
        return;
    if (pictureStale_)
        makePicture();
    Canvas.drawImage(Left, Top, picture_);
}

TScenes::TScenes()
{
    Load();
}

TScenes::~TScenes()
{
    Clear();
}

void TScenes::Load()
{
    // Lets a repeated Load replace the layers instead of appending a second set.
    Clear();
    for (const QString& name : vcl::bitmapResourceNames())
        if (!EnumResNameProc(*this, name))
            break;
}

void TScenes::Clear()
{
    Items.clear();
}

void TScenes::Draw(int Scene, QPainter& Canvas) const
{
    // Two passes over Items put the colour layers on top of the masks even when the resources are
    // enumerated in mixed order.
    for (const bool colorLayers : {false, true})
        for (const auto& item : Items)
            if (item->Scene == Scene && item->IsColorLayer == colorLayers)
                item->Draw(Canvas);
}

void TScenes::SetColor(int ElementId, ColorValue Color)
{
    // The scene is not checked, so an element shown in several scenes changes in all of them. A
    // colour layer with this id merely stores the value.
    for (const auto& item : Items)
        if (item->ElementId == ElementId)
            item->SetColor(Color);
}

void TScenes::SetVisible(int ElementId, bool Visible)
{
    for (const auto& item : Items)
        if (item->ElementId == ElementId)
            item->Visible = Visible;
}

bool EnumResNameProc(TScenes& Scenes, const QString& Name)
{
    if (Name.isEmpty() || isNumber(Name))
        return true;
    if (Name.contains(QLatin1String("_BW_")) || Name.contains(QLatin1String("_CL_")))
        Scenes.Items.push_back(std::make_unique<TScreenItem>(Name));
    return true;
}

} // namespace lumarq
