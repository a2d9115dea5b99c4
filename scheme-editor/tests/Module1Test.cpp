/*
 * Checks that the interface language is found by its exact word, and that OpenURL passes an
 * address on and reports the outcome by the ShellExecute convention, where a result above 32 means
 * success.
 */
#include "scheme-editor/Module1.h"

#include "scheme-editor/tests/Printers.h"

#include "platform/win32/Shell.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace tavik;

namespace {

TEST(Module1, LanguageWordsAreComparedExactly)
{
    EXPECT_EQ(interfaceLanguage(QStringLiteral("Czech")), InterfaceLanguage::Czech);
    EXPECT_EQ(interfaceLanguage(QStringLiteral("English")), InterfaceLanguage::English);
    EXPECT_EQ(interfaceLanguage(QStringLiteral("Deutsch")), InterfaceLanguage::Deutsch);
    for (const char* other : {"", "english", "ENGLISH", "English ", "German", "Česky"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(interfaceLanguage(QString::fromUtf8(other)), std::nullopt);
    }
}

TEST(Module1, OpenURLHandsTheAddressToTheDesktop)
{
    QList<QUrl> opened;
    bool opens = true;
    // The replacement opener records each address and answers with the current value of opens, so
    // nothing reaches the real desktop.
    const win32::UrlOpener previous = win32::setUrlOpener([&](const QUrl& url) {
        opened << url;
        return opens;
    });
    EXPECT_GT(OpenURL(QStringLiteral("mailto:tavik@example.org")), 32);
    opens = false;
    EXPECT_LE(OpenURL(QStringLiteral("https://example.org/tavik/")), 32);
    // Put back before the ASSERT, which may leave the test early; the lambda refers to locals that
    // end with it.
    win32::setUrlOpener(previous);

    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:tavik@example.org"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("https://example.org/tavik/"));
}

} // namespace
