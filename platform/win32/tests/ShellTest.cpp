#include "platform/win32/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace win32 {
namespace {

// Records what would have been opened instead of starting the desktop's programs.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
        : previous_(setUrlOpener([this](const QUrl& url) {
            opened_.append(url);
            return accept_;
        }))
    {
    }
    ~ShellTest() override { setUrlOpener(previous_); }

    static HINSTANCE open(const QByteArray& file, const char* operation = nullptr, const char* directory = nullptr)
    {
        return ShellExecuteA(0, operation, file.constData(), nullptr, directory, SW_SHOWNORMAL);
    }

    QString makeFile(const QString& name) const
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    UrlOpener previous_;
    QList<QUrl> opened_;
    bool accept_ = true;
    QTemporaryDir dir_;
};

struct AddressCase {
    const char* name;
    QByteArray address;
    QUrl url;
};

class ShellAddresses : public ShellTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ShellAddresses, GoWholeToTheOpener)
{
    EXPECT_GT(open(GetParam().address), 32u);
    EXPECT_EQ(opened_, QList<QUrl>{GetParam().url});
}

INSTANTIATE_TEST_SUITE_P(Addresses, ShellAddresses,
    ::testing::Values(
        AddressCase{"HomePage", "https://tavik.example.org/", QUrl("https://tavik.example.org/")},
        AddressCase{"Mail", "mailto:jan.novak@example.org", QUrl("mailto:jan.novak@example.org")},
        AddressCase{"ShellCharacters", "https://example.org/a b;rm -rf ~&x=$(id)`id`|cat",
            QUrl("https://example.org/a b;rm -rf ~&x=$(id)`id`|cat", QUrl::TolerantMode)},
        AddressCase{"Quotes", "https://example.org/?q=\"a' b\"", QUrl("https://example.org/?q=\"a' b\"", QUrl::TolerantMode)},
        AddressCase{"NonAscii", "https://example.org/\xC4\x8C" "e\xC5\xA1tina", QUrl(QStringLiteral("https://example.org/Čeština"))},
        AddressCase{"SchemeWithPlusDotDash", "svn+ssh.x-y://host/repo", QUrl("svn+ssh.x-y://host/repo")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, OpensDocumentsByTheirPath)
{
    const QString document = makeFile(QStringLiteral("Barvy modré; $(id).col"));
    EXPECT_GT(open(QFile::encodeName(document)), 32u);
    EXPECT_GT(open("Barvy modré; $(id).col", "open", QFile::encodeName(dir_.path()).constData()), 32u);
    EXPECT_EQ(opened_, (QList<QUrl>{QUrl::fromLocalFile(document), QUrl::fromLocalFile(document)}));
}

TEST_F(ShellTest, RelativeDocumentsStartAtTheCurrentFolder)
{
    const QString document = makeFile(QStringLiteral("notes.txt"));
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const HINSTANCE result = open("notes.txt");
    QDir::setCurrent(current);
    EXPECT_GT(result, 32u);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(document)});
}

TEST_F(ShellTest, FailuresAreCodesUpTo32)
{
    struct FailureCase {
        const char* name;
        QByteArray file;
        const char* operation;
        HINSTANCE result;
    };
    const QByteArray folder = QFile::encodeName(dir_.path());
    const FailureCase cases[] = {
        {"MissingDocument", folder + "/missing.col", nullptr, SE_ERR_FNF},
        {"MissingFolder", folder + "/missing/a.col", nullptr, SE_ERR_PNF},
        {"NothingNamed", "", nullptr, SE_ERR_FNF},
        {"OtherVerb", "https://example.org/", "print", SE_ERR_NOASSOC},
    };
    for (const FailureCase& c : cases)
        EXPECT_EQ(open(c.file, c.operation), c.result) << c.name;
    EXPECT_EQ(ShellExecuteA(0, nullptr, nullptr, nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(ShellTest, OpenVerbIsTheDefault)
{
    for (const char* operation : {static_cast<const char*>(nullptr), "", "open", "Open"})
        EXPECT_GT(open("https://example.org/", operation), 32u) << (operation ? operation : "(none)");
    EXPECT_EQ(opened_.size(), 4);
}

TEST_F(ShellTest, NoProgramForTheAddressIsAFailure)
{
    accept_ = false;
    EXPECT_EQ(open("gopher://example.org/"), SE_ERR_NOASSOC);
    EXPECT_EQ(opened_.size(), 1);
}

} // namespace
} // namespace win32
