#pragma once

#include "platform/text/Failure.h"
#include "theme-editor/ColorDefinitions.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace lumarq {

// Raised when a layer's bitmap cannot be made.
class ENotification : public text::Failure {
public:
    using text::Failure::Failure;
};

// Field K (0-based) of a layer resource name split at "_"; empty past the last field.
QString GetNamePart(const QString& Name, int K);

// One layer of a preview scene, made from its resource name: a mask, drawn in its
// element's colour, or a scene's fixed colour layer.
class TScreenItem {
public:
    // Raises text::Failure for a name whose number fields are no numbers and for a
    // resource that cannot be loaded, ENotification when the bitmap cannot be made.
    explicit TScreenItem(const QString& Name);

    bool IsColorLayer = false;
    // The layer picture, 24 bits per pixel stored blue, green, red. A mask holds
    // exactly two colours once recoloured: the key and the element colour.
    QImage Bitmap;
    ColorValue Color = 0;
    std::uint8_t ElementId = 0;
    std::uint8_t Scene = 0;
    ColorValue TransparentColor = MakeColor(255, 255, 255);
    bool Visible = true;
    int Top = 0;
    int Left = 0;

    bool IsMask() const { return !IsColorLayer; }
    void SetColor(ColorValue NewColor);
    void Draw(QPainter& Canvas) const;

private:
    void RecolorMask();
    void makePicture() const;

    // A mask's pixels that belong to its element, taken once from the resource's
    // non-white pixels, so that no sequence of colours can wear the shape away.
    std::vector<std::uint8_t> shape_;
    // What Draw puts on the canvas: the bitmap with its key pixels transparent,
    // made again on the first draw after a change.
    mutable QImage picture_;
    mutable bool pictureStale_ = true;
};

// Every preview layer of the program, in the order the resources are enumerated.
class TScenes {
public:
    TScenes();
    ~TScenes();
    TScenes(const TScenes&) = delete;
    TScenes& operator=(const TScenes&) = delete;

    std::vector<std::unique_ptr<TScreenItem>> Items;

    int Count() const { return static_cast<int>(Items.size()); }
    void Load();
    void Clear();
    // The scene's masks first, then its colour layer, each in Items order.
    void Draw(int Scene, QPainter& Canvas) const;
    void SetColor(int ElementId, ColorValue Color);
    void SetVisible(int ElementId, bool Visible);
};

// Called with each bitmap resource name during TScenes::Load: appends a layer for a
// name holding "_BW_" or "_CL_", skips one without a text name (empty, or a number).
// Always asks for the enumeration to go on.
bool EnumResNameProc(TScenes& Scenes, const QString& Name);

} // namespace lumarq
