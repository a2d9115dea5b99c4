#pragma once

// Picture objects: what a Picture property holds and LoadPicture returns. A picture
// is shared by every copy of it. Its Handle is a bitmap at the display depth holding
// it, made at the first use and deleted with the last copy; the Image of a picture
// box is a picture over the box's live persistent bitmap instead, whose image() is
// that bitmap's content at the moment it is asked.

#include "platform/win32/Types.h"

#include <QImage>
#include <QString>

#include <memory>

namespace forms {

class StdPicture {
public:
    StdPicture() = default; // no picture
    explicit StdPicture(QImage image);
    // The picture with its bitmap at the display depth made already; the picture owns it.
    StdPicture(QImage image, win32::HBITMAP bitmap);
    // A picture over a bitmap that someone else keeps.
    static StdPicture ofBitmap(win32::HBITMAP bitmap);

    bool isNull() const;
    QImage image() const;
    win32::HBITMAP Handle() const;

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

// The picture in the file or Qt resource (":/..."); an empty path gives no picture.
// Error 53 when there is no such file, 481 when it holds no picture.
StdPicture LoadPicture(const QString& path);

} // namespace forms
