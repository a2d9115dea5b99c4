/*
 * Keeps an ordered, keyed collection of pictures and builds a Windows image list from it on
 * demand. Adding, removing, clearing or resizing only changes the collection and drops the handle
 * through imagesChanged(); the next hImageList() call, including the one made by Draw, builds it
 * again. Entries are added in collection order, so image n is entry n - 1.
 */
#include "platform/forms/ImageList.h"

#include "platform/win32/ImageList.h"

#include <QPainter>

#include <algorithm>

namespace forms {

ListImage::ListImage(ImageList& list, QString key, StdPicture picture)
    : list_(&list)
    , key_(std::move(key))
    , picture_(std::move(picture))
{
}

// Searched for at each call, since insertions and removals shift positions; 0 means the image is
// not in the list.
int ListImage::Index() const
{
    const auto& images = list_->ListImages.images_;
    for (size_t position = 0; position < images.size(); ++position)
        if (images[position].get() == this)
            return static_cast<int>(position) + 1;
    return 0;
}

void ListImage::Draw(win32::HDC hdc, int x, int y, win32::UINT style) const
{
    win32::ImageList_Draw(list_->hImageList(), Index() - 1, hdc, x, y, style);
}

ListImage& ListImages::operator()(int index)
{
    if (index < 1 || index > Count())
        raiseError(errIndexOutOfBounds);
    return *images_[static_cast<size_t>(index - 1)];
}

ListImage& ListImages::operator()(const QString& key)
{
    // Images without a key store an empty one, so an empty key must not match them.
    if (!key.isEmpty())
        for (const auto& image : images_)
            if (image->key_ == key)
                return *image;
    raiseError(errElementNotFound);
}

ListImage& ListImages::Add(std::optional<int> index, const QString& key, const StdPicture& picture)
{
    // Count() + 1 is accepted as the end: with three images, 1 to 4 are valid.
    if (index && (*index < 1 || *index > Count() + 1))
        raiseError(errIndexOutOfBounds);
    if (!key.isEmpty() && std::any_of(images_.begin(), images_.end(), [&key](const auto& image) { return image->key_ == key; }))
        raiseError(errKeyNotUnique);
    if (picture.isNull())
        raiseError(errInvalidPicture);
    // Width 0 means no size is set yet. The checks above come first, so a refused picture never
    // fixes the size.
    if (list_.width_ == 0) {
        const QImage first = picture.image();
        list_.width_ = first.width();
        list_.height_ = first.height();
    }
    // Index 2 inserts before the current second image. The vector holds pointers, so references to
    // other images stay valid when it shifts or grows.
    const auto position = images_.begin() + (index ? *index - 1 : Count());
    ListImage& added = **images_.insert(position, std::unique_ptr<ListImage>(new ListImage(list_, key, picture)));
    list_.imagesChanged();
    return added;
}

void ListImages::Remove(int index)
{
    if (index < 1 || index > Count())
        raiseError(errIndexOutOfBounds);
    images_.erase(images_.begin() + (index - 1));
    list_.imagesChanged();
}

void ListImages::Clear()
{
    images_.clear();
    list_.imagesChanged();
}

ImageList::ImageList(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, nullptr)
{
}

ImageList::~ImageList()
{
    win32::ImageList_Destroy(handle_);
}

void ImageList::setImageSize(int width, int height)
{
    width_ = width;
    height_ = height;
    imagesChanged();
}

win32::HIMAGELIST ImageList::hImageList()
{
    // An existing handle is reused until a change drops it.
    if (handle_ || ListImages.Count() == 0 || width_ <= 0 || height_ <= 0)
        return handle_;
    handle_ = win32::ImageList_Create(width_, height_, win32::ILC_COLOR32 | win32::ILC_MASK, ListImages.Count(), 4);
    for (const auto& image : ListImages.images_) {
        QImage picture = image->Picture().image().convertToFormat(QImage::Format_ARGB32);
        if (picture.size() != QSize(width_, height_))
            picture = picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The mask: white where the picture is transparent.
        QImage mask(picture.size(), QImage::Format_RGB32);
        // Alpha is cut at half: 127 counts as transparent, 128 as opaque.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                mask.setPixel(x, y, qAlpha(picture.pixel(x, y)) < 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const win32::HBITMAP colours = win32::createBitmapFromImage(picture);
        const win32::HBITMAP transparent = win32::createBitmapFromImage(mask);
        win32::ImageList_Add(handle_, colours, transparent);
        win32::DeleteObject(colours);
        win32::DeleteObject(transparent);
    }
    return handle_;
}

// Resetting the handle to 0 is what makes hImageList() rebuild; otherwise it would return the
// destroyed one. Handles obtained earlier must be asked for again.
void ImageList::imagesChanged()
{
    win32::ImageList_Destroy(handle_);
    handle_ = 0;
}

} // namespace forms
