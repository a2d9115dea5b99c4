#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace text {

// The failure every platform layer raises: a message for the user, nothing more.
// The programs' default error boxes show message() as it stands.
class Failure : public std::exception {
public:
    explicit Failure(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// "Cannot open file "<path>". <reason>" and its siblings, with errno's text as the reason.
QString fileErrorText(const char* what, const QString& path, int errorNumber);
[[noreturn]] void throwFileError(const char* what, const QString& path, int errorNumber);

} // namespace text
