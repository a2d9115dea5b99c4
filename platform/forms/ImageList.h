#pragma once

// The image-list component: pictures of one size, each with a Key and a Tag, kept in
// order (ListImages, from 1), and the Windows image list made of them (hImageList),
// whose masks are the pictures' transparent pixels.
//
// A form with a control array named ImageList names the type forms::ImageList in its
// class, since the member takes the name over there.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"
#include "platform/win32/Types.h"

#include <memory>
#include <vector>

namespace forms {

class ImageList;

class ListImage {
public:
    int Index() const;
    const QString& Key() const { return key_; }
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    const StdPicture& Picture() const { return picture_; }
    // Draws the image with ImageList_Draw's style; a DC that cannot be drawn on
    // draws nothing and raises nothing.
    void Draw(win32::HDC hdc, int x, int y, win32::UINT style = 0) const;

private:
    friend class ListImages;
    ListImage(ImageList& list, QString key, StdPicture picture);

    ImageList* list_;
    QString key_;
    QString tag_;
    StdPicture picture_;
};

class ListImages {
public:
    int Count() const { return static_cast<int>(images_.size()); }
    // By position from 1 (error 35600 outside) or by key, compared exactly (error
    // 35601 for a key it does not hold).
    ListImage& operator()(int index);
    ListImage& operator()(const QString& key);
    // Appends, or inserts before the position given; a key must be unique (error
    // 35602), an empty one is no key.
    ListImage& Add(std::optional<int> index, const QString& key, const StdPicture& picture);
    void Remove(int index);
    void Clear();

private:
    friend class ImageList;
    friend class ListImage;
    explicit ListImages(ImageList& list)
        : list_(list)
    {
    }

    ImageList& list_;
    std::vector<std::unique_ptr<ListImage>> images_;
};

class ImageList : public Control {
public:
    ImageList(Container& container, QString name, std::optional<int> index = std::nullopt);
    ~ImageList() override;

    // The images' size in pixels; the first picture added gives it when none was set.
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setImageSize(int width, int height);

    forms::ListImages ListImages{*this};

    // The Windows image list of the images, made when first asked for and made anew
    // after a change; 0 while there are no images.
    win32::HIMAGELIST hImageList();

private:
    friend class forms::ListImages;
    friend class ListImage;
    void imagesChanged();

    int width_ = 0;
    int height_ = 0;
    win32::HIMAGELIST handle_ = 0;
};

} // namespace forms
