#include "platform/forms/Picture.h"

#include "platform/forms/Errors.h"
#include "platform/win32/Gdi.h"

#include <QFileInfo>

namespace forms {

struct StdPicture::Data {
    QImage image;
    win32::HBITMAP bitmap = 0;
    bool ownsBitmap = false;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data()
    {
        if (ownsBitmap)
            win32::DeleteObject(bitmap);
    }
};

StdPicture::StdPicture(QImage image)
{
    if (image.isNull())
        return;
    data_ = std::make_shared<Data>();
    data_->image = std::move(image);
}

StdPicture::StdPicture(QImage image, win32::HBITMAP bitmap)
    : StdPicture(std::move(image))
{
    if (!data_) {
        win32::DeleteObject(bitmap);
        return;
    }
    data_->bitmap = bitmap;
    data_->ownsBitmap = bitmap != 0;
}

StdPicture StdPicture::ofBitmap(win32::HBITMAP bitmap)
{
    StdPicture picture;
    if (bitmap == 0)
        return picture;
    picture.data_ = std::make_shared<Data>();
    picture.data_->bitmap = bitmap;
    return picture;
}

bool StdPicture::isNull() const
{
    return !data_;
}

QImage StdPicture::image() const
{
    if (!data_)
        return {};
    // A borrowed bitmap is read afresh at each call; otherwise the stored image is the source,
    // even after Handle() has made a bitmap from it.
    return data_->ownsBitmap || data_->bitmap == 0 ? data_->image : win32::bitmapImage(data_->bitmap);
}

win32::HBITMAP StdPicture::Handle() const
{
    if (!data_)
        return 0;
    if (data_->bitmap == 0) {
        data_->bitmap = win32::createBitmapFromImage(data_->image);
        // Ownership is claimed only on success; after a failure bitmap stays 0 and the next call
        // tries again.
        data_->ownsBitmap = data_->bitmap != 0;
    }
    return data_->bitmap;
}

StdPicture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (!QFileInfo::exists(path))
        raiseError(errFileNotFound);
    QImage image(path);
    if (image.isNull())
        raiseError(errInvalidPicture);
    return StdPicture(std::move(image));
}

} // namespace forms
