/*
 * Pins the theme configuration in both directions: the exact text made from title block and slot
 * entries, and what the reader gets back from that text, from files laid out by hand and from
 * files in other encodings. Entries are key=value strings, which ThemeConfigLines turns into XML
 * lines and text::joinLines into one text, whose UTF-8 bytes go to ReadThemeConfig. The reader
 * answers with a list of target, key and value, from which valueOf picks one for the table-driven
 * tests. The encoding tests change ANSI_CODEPAGE for the whole process, so they clear it again
 * after each case.
 */
#include "Printers.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/ThemeConfig.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumarq {
namespace {

// Values go by position into the order of TitleBlockKeys, so a first value Night becomes
// Title=Night. Lines beyond the given values keep what InitialTitleBlock put there. The list must
// not be longer than the title block, since each value replaces an existing line.
QStringList titleBlock(const QStringList& values)
{
    QStringList lines = InitialTitleBlock();
    for (qsizetype i = 0; i < values.size(); ++i)
        lines[i] = QLatin1String(TitleBlockKeys[static_cast<size_t>(i)]) + u'=' + values.at(i);
    return lines;
}

// Each slot's file is /home/u/<row>/<key>.x; the configuration names the bare file.
QStringList slotsWithFiles()
{
    // The row number serves as folder and as file name: row 6 reads /home/u/6/6.x, so a src of 6.x
    // in the output shows which row it came from.
    QStringList lines;
    for (int row = 0; row < ResourceSlotCount; ++row)
        lines << QLatin1String(ResourceKeys[static_cast<size_t>(row)]) + QStringLiteral("=/home/u/")
                + QString::number(row) + u'/' + QString::number(row) + QStringLiteral(".x");
    return lines;
}

// The literal spells out tabs, runs of blanks and the CRLF after every line, the last included.
// The res lines do not follow the slot rows: rows 0, 1, 2 and 6 come first, then the colour skin,
// rows 9 to 11 and rows 3 to 5. Rows 7 and 8 have no line, and of the colour skin's path only
// Night.ykm is left.
TEST(ThemeConfigLines, AreThe38LinesToTheByte)
{
    const QStringList title = titleBlock({"Night", "Ann", "2025", "1.0", "Orvalin", "free", "http://x.org/",
                                          "Dark", "(c) Ann", "132x176 pixel"});
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\"?>\r\n"
        "<?xml-stylesheet type=\"text/xsl\"?>\r\n"
        "<theme_config_info>\r\n"
        "\t<summary>\r\n"
        "\t\t<watermark   content=\"Watermark\"/>\r\n"
        "\t\t<headline   content=\"Orvalin Dowloadable Theme\"/>\r\n"
        "\t\t<txt name=\"Title:\"   content=\"Night\"/>\r\n"
        "\t\t<txt name=\"Author:\"   content=\"Ann\"/>\r\n"
        "\t\t<txt name=\"Published:\"   content=\"2025\"/>\r\n"
        "\t\t<txt name=\"Version:\"   content=\"1.0\"/>\r\n"
        "\t\t<txt name=\"Resolution:\"   content=\"132x176 pixel\"/>\r\n"
        "\t\t<txt name=\"Vendor:\"   content=\"Orvalin\"/>\r\n"
        "\t\t<txt name=\"Price:\"   content=\"free\"/>\r\n"
        "\t\t<url name=\"URL:\"   content=\"http://x.org/\"/>\r\n"
        "\t\t<description      content=\"Dark\"/>\r\n"
        "\t</summary>\r\n"
        "<resource_assignment>\r\n"
        "<table mainline=\"Theme resource table\"\r\n"
        "\tcolumnleft=\"Resource name\"\r\n"
        "\tcolumnright=\"Assigned file name\"/>\r\n"
        "<!-- resources -->\r\n"
        "\t<res name=\"Switch on animation\"       src=\"0.x\"/>\r\n"
        "\t<res name=\"Switch off animation\"       src=\"1.x\"/>\r\n"
        "\t<res name=\"Idle background animation\"       src=\"2.x\"/>\r\n"
        "\t<res name=\"Screen saver\"       src=\"6.x\"/>\r\n"
        "\t<res name=\"Color skin\"       src=\"Night.ykm\"/>\r\n"
        "\t<res name=\"Switch on melody\"       src=\"9.x\"/>\r\n"
        "\t<res name=\"Switch off melody\"       src=\"10.x\"/>\r\n"
        "\t<res name=\"Preferred book tone\"       src=\"11.x\"/>\r\n"
        "\t<res name=\"Net search animation\"       src=\"3.x\"/>\r\n"
        "\t<res name=\"PIN input animation\"       src=\"4.x\"/>\r\n"
        "\t<res name=\"Wait animation\"       src=\"5.x\"/>\r\n"
        "\t<res name=\"Configuration information\"       src=\"config.bfr\"/>\r\n"
        "</resource_assignment>\r\n"
        "<summary>\r\n"
        "\t<copyright              content=\"(c) Ann\"/>\r\n"
        "</summary>\r\n"
        "</theme_config_info>\r\n");
    EXPECT_EQ(text::joinLines(ThemeConfigLines(title, slotsWithFiles(), "/tmp/ABCD1234/Night.ykm")), expected);
}

TEST(XmlAttributeText, EscapesMarkupAndLeavesOutWhatXmlCannotHold)
{
    // An ampersand is escaped whatever follows it, so text that already looks like an entity is
    // escaped once more. The apostrophe stays, as the attributes are written in double quotes. The
    // literal is split after \x01 because the c behind it would otherwise count as a hex digit.
    // U+FFFE and surrogates without a partner are dropped, while the emoji, a proper surrogate
    // pair, survives.
    const struct {
        QString value;
        QString written;
    } cases[] = {
        {"Day & Night", "Day &amp; Night"},
        {"<b>\"quoted\"</b>", "&lt;b&gt;&quot;quoted&quot;&lt;/b&gt;"},
        {"it's", "it's"},
        {"&amp;", "&amp;amp;"},
        {"a\tb", "a\tb"},
        {QStringLiteral("a\r\nb\x01" "c\x7f\u0085"), "abc"},
        {QString(QChar(0xFFFE)) + QChar(0xD800) + u'x' + QChar(0xDC00), "x"},
        {"Ночь 😀", "Ночь 😀"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlAttributeText(c.value), c.written) << c.value.toStdString();
}

TEST(ThemeConfig, WhatIsWrittenReadsBack)
{
    // The author is empty and must still come back as an entry, or the indexes checked below would
    // shift.
    const QStringList title = titleBlock({"Day & <Night> \"1\"", "", "Ночь", "2'", "V", "P", "http://x/?a=1&b=2",
                                          "D", "C", "132x176 pixel"});
    QStringList slotEntries = slotsWithFiles();
    slotEntries[0] = "Switch on animation=/a/b & c.gif";
    const QByteArray data = text::joinLines(ThemeConfigLines(title, slotEntries, "Day & <Night>.ykm")).toUtf8();

    const QList<ThemeConfigValue> values = ReadThemeConfig(data);

    // Ten title block values, ten slots and the colour skin make 21; the two skin pictures have no
    // entry. A wrong size must end the test here, because the indexes below rely on it.
    ASSERT_EQ(values.size(), 21);
    for (qsizetype i = 0; i < 10; ++i) {
        EXPECT_EQ(values[i].target, ThemeConfigValue::TitleBlock);
        EXPECT_EQ(values[i].value, EntryValue(title, values[i].key).value()) << values[i].key.toStdString();
    }
    // Slots start at index 10 in the order of the written res lines: the screen saver is the
    // fourth slot, hence 13, and the wait animation the tenth, hence 19.
    EXPECT_EQ(values[10], (ThemeConfigValue{ThemeConfigValue::Slot, "Switch on animation", "b & c.gif"}));
    EXPECT_EQ(values[13], (ThemeConfigValue{ThemeConfigValue::Slot, "Screen saver", "6.x"}));
    EXPECT_EQ(values[19], (ThemeConfigValue{ThemeConfigValue::Slot, "Wait animation", "5.x"}));
    EXPECT_EQ(values[20], (ThemeConfigValue{ThemeConfigValue::ColorSkin, "Color skin", "Day & <Night>.ykm"}));
}

// The first entry with the key wins. A key without an entry is reported as a failure, because the
// empty string returned then looks just like an entry whose element was not in the file.
QString valueOf(const QByteArray& config, const char* key)
{
    for (const ThemeConfigValue& value : ReadThemeConfig(config))
        if (value.key == QLatin1String(key))
            return value.value;
    ADD_FAILURE() << "no lookup for " << key;
    return {};
}

TEST(ThemeConfig, HandWrittenFilesAreSearchedLeafByLeafInDocumentOrder)
{
    const struct {
        const char* name;
        QByteArray config;
        const char* key;
        QString value;
    } cases[] = {
        {"elements reordered, more elements",
         R"(<theme><extra a="1"/><res src="w.gif" name="Wait animation"/><txt content="T" name="Title:"/></theme>)",
         "Title", "T"},
        {"first title empty, second filled",
         R"(<t><txt name="Title:" content=""/><x><txt name="Title:" content="Second"/></x></t>)", "Title", "Second"},
        {"a matching element without the attribute counts as empty",
         R"(<t><txt name="Title:"/><txt name="Title:" content="Later"/></t>)", "Title", "Later"},
        {"an element with children is not matched itself",
         R"(<t><txt name="Title:" content="Parent"><txt name="Title:" content="Child"/></txt></t>)", "Title",
         "Child"},
        {"an element holding a comment is no leaf",
         R"(<t><txt name="Title:" content="A"><!-- c --></txt><txt name="Title:" content="B"/></t>)", "Title", "B"},
        {"an element holding text is no leaf", R"(<t><txt name="Title:" content="A">x</txt></t>)", "Title", ""},
        {"blanks between tags are no children", "<t><txt name=\"Title:\" content=\"A\">  \r\n </txt></t>", "Title",
         "A"},
        {"names compared with letter case",
         R"(<t><TXT name="Title:" content="A"/><txt name="title:" content="B"/><txt name="Title:" content="C"/></t>)",
         "Title", "C"},
        {"a namespace prefix is not part of the name",
         R"(<t xmlns:o="urn:o"><o:txt name="Title:" content="Prefixed"/></t>)", "Title", "Prefixed"},
        {"the name is not looked at for the description",
         R"(<t><description name="any" content="Desc"/></t>)", "Description", "Desc"},
        {"the root element alone is a leaf", R"x(<copyright content="(c)"/>)x", "Copyright", "(c)"},
        {"a missing entry is empty", R"(<t><res name="Screen saver" src="s.gif"/></t>)", "Wait animation", ""},
        {"folder parts come as they stand", R"(<t><res name="Screen saver" src="..\other\s.gif"/></t>)",
         "Screen saver", "..\\other\\s.gif"},
        {"encoded line breaks become blanks", R"(<t><txt name="Title:" content="a&#13;&#10;b&#9;c"/></t>)", "Title",
         "a  b c"},
        {"raw line breaks in a value are blanks already", "<t><txt name=\"Title:\" content=\"a\r\nb\"/></t>",
         "Title", "a b"},
        {"a declared code page is read", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t><txt name=\"Title:\" content=\"caf\xe9\"/></t>",
         "Title", "café"},
        {"entities of a DTD are not expanded",
         "<!DOCTYPE t [<!ENTITY e \"expanded\"><!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
         "<t><txt name=\"Title:\" content=\"&e;&x;\"/></t>",
         "Title", "&e;&x;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueOf(c.config, c.key), c.value);
    }
}

class ThemeConfigEncoding : public ::testing::Test {
protected:
    // Clears a value inherited from the environment the tests were started in, which the cases
    // marked as not set would otherwise run with.
    void SetUp() override { unsetenv("ANSI_CODEPAGE"); }
    void TearDown() override { unsetenv("ANSI_CODEPAGE"); }
};

// Joins raw bytes without conversion, so the title can be in whatever code page a case is about,
// even one that contradicts the declaration.
QByteArray titled(const QByteArray& declaration, const QByteArray& title)
{
    return declaration + "<t><txt name=\"Title:\" content=\"" + title + "\"/></t>";
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    QStringEncoder encoder(encoding, byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

// A declared encoding that can be used decides even against valid UTF-8: the bytes C3 A9 declared
// as windows-1251 come out as two characters, not as one accented letter. Without such a
// declaration, valid UTF-8 is read as UTF-8 and other bytes as windows-1251. The cases that set
// CP1250 show that ANSI_CODEPAGE changes none of this.
TEST_F(ThemeConfigEncoding, TheDeclaredEncodingElseUtf8ElseCp1251)
{
    // D2 opens a two-byte UTF-8 sequence but E5 cannot continue it, so undeclared these bytes
    // reach the windows-1251 fallback.
    const QByteArray cp1251 = "\xD2\xE5\xEC\xE0"; // "Тема"
    const QByteArray utf8 = "\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0";
    // The declaration names UTF-16, which becomes true when the last three cases encode this text.
    const QString xml = QString::fromUtf8(titled("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", utf8));
    const struct {
        const char* name;
        const char* setting; // ANSI_CODEPAGE; null: not set
        QByteArray config;
        QString title;
    } cases[] = {
        {"declared windows-1251", nullptr, titled(R"(<?xml version="1.0" encoding="windows-1251"?>)", cp1251), "Тема"},
        {"declared in single quotes, lower case", nullptr, titled("<?xml version='1.0' encoding='cp1251'?>", cp1251),
         "Тема"},
        {"declared with blanks around the equals sign", nullptr,
         titled("<?xml version=\"1.0\"\r\n  encoding = \"WINDOWS-1251\" standalone=\"yes\"?>", cp1251), "Тема"},
        {"declared KOI8-R", nullptr, titled(R"(<?xml version="1.0" encoding="KOI8-R"?>)", "\xF4\xC5\xCD\xC1"), "Тема"},
        {"declared windows-1250", nullptr,
         titled(R"(<?xml version="1.0" encoding="windows-1250"?>)", "\x8Elu\x9Dou\xE8k\xFD"), "Žluťoučký"},
        {"declared UTF-8", nullptr, titled(R"(<?xml version="1.0" encoding="UTF-8"?>)", utf8), "Тема"},
        {"the declaration wins over valid UTF-8", nullptr,
         titled(R"(<?xml version="1.0" encoding="windows-1251"?>)", "\xC3\xA9"), "Г©"},
        {"the declaration wins over the set code page", "CP1250",
         titled(R"(<?xml version="1.0" encoding="windows-1251"?>)", cp1251), "Тема"},
        {"undeclared valid UTF-8", nullptr, titled(R"(<?xml version="1.0"?>)", utf8), "Тема"},
        {"undeclared valid UTF-8 whatever code page is set", "CP1250", titled("", utf8), "Тема"},
        {"undeclared and not UTF-8", nullptr, titled(R"(<?xml version="1.0"?>)", cp1251), "Тема"},
        {"undeclared and not UTF-8 whatever code page is set", "CP1250", titled("", cp1251), "Тема"},
        {"an encoding iconv does not know counts as undeclared", nullptr,
         titled(R"(<?xml version="1.0" encoding="x-no-such-code"?>)", cp1251), "Тема"},
        {"so it does before valid UTF-8", nullptr, titled(R"(<?xml version="1.0" encoding="x-no-such-code"?>)", utf8),
         "Тема"},
        {"an encoding the declaration does not read in counts as undeclared", nullptr,
         titled(R"(<?xml version="1.0" encoding="UTF-16"?>)", utf8), "Тема"},
        {"a name carrying an iconv option is no name", nullptr,
         titled(R"(<?xml version="1.0" encoding="CP1252//TRANSLIT"?>)", cp1251), "Тема"},
        {"a byte windows-1251 leaves undefined", nullptr,
         titled(R"(<?xml version="1.0" encoding="windows-1251"?>)", "\xD2\x98"), "Т\uFFFD"},
        {"the same byte undeclared", nullptr, titled("", "\x98\xD2"), "\uFFFDТ"},
        {"a UTF-8 byte-order mark", "CP1250", "\xEF\xBB\xBF" + titled("", utf8), "Тема"},
        {"UTF-16LE with a byte-order mark", nullptr, utf16(xml, QStringConverter::Utf16LE, true), "Тема"},
        {"UTF-16BE with a byte-order mark", nullptr, utf16(xml, QStringConverter::Utf16BE, true), "Тема"},
        {"UTF-16LE declared, without a byte-order mark", nullptr, utf16(xml, QStringConverter::Utf16LE, false),
         "Тема"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set only for cases that name a code page and removed after each, since the next case may
        // count on its absence.
        if (c.setting)
            setenv("ANSI_CODEPAGE", c.setting, 1);
        EXPECT_EQ(valueOf(c.config, "Title"), c.title);
        unsetenv("ANSI_CODEPAGE");
    }
}

TEST(ThemeConfig, WhatIsNotWellFormedFails)
{
    // An empty file, text without an element, an element left open and an end tag of another name
    // each throw instead of giving a list of empty values.
    for (const QByteArray& config : {QByteArray(""), QByteArray("no xml"), QByteArray("<t><txt name=\"Title:\"></t>"),
QByteArray("<t><x></y></t>")}) {
        SCOPED_TRACE(config.toStdString());
        EXPECT_THROW(ReadThemeConfig(config), text::Failure);
    }
}

TEST(ThemeConfig, DeepNestingIsSearchedWithoutRecursion)
{
    // A search that called itself once per level would need 200000 stack frames. The matching
    // element sits at the innermost level, so the whole depth has to be walked to find it.
    QByteArray config;
    for (int i = 0; i < 200000; ++i)
        config += "<a>";
    config += "<txt name=\"Title:\" content=\"Deep\"/>";
    for (int i = 0; i < 200000; ++i)
        config += "</a>";
    EXPECT_EQ(valueOf(config, "Title"), "Deep");
}

} // namespace
} // namespace lumarq
