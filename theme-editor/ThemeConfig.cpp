#include "theme-editor/ThemeConfig.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/zip/Zipper.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/Utils.h"

#include <algorithm>
#include <cstring>

namespace lumarq {
namespace {

// Where a configuration keeps each value of the title block, in reading order.
struct TitleLookup {
    const char* key;
    const char* tag;
    const char* nameValue; // null: the "name" attribute is not looked at
};

constexpr TitleLookup TitleLookups[] = {
    {"Title", "txt", "Title:"},
    {"Author", "txt", "Author:"},
    {"Published", "txt", "Published:"},
    {"Version", "txt", "Version:"},
    {"Vendor", "txt", "Vendor:"},
    {"Price", "txt", "Price:"},
    {"URL", "url", "URL:"},
    {"Description", "description", nullptr},
    {"Copyright", "copyright", nullptr},
    {"Resolution", "txt", "Resolution:"},
};

QString entry(const QStringList& entries, const char* key)
{
    // A key missing from the list is treated like one with an empty value, so its template line is
    // still written.
    return EntryValue(entries, QLatin1String(key)).value_or(QString());
}

// Within one UTF-16 unit: a surrogate here is half of no pair.
bool allowedInXml(char16_t c)
{
    if (c < 0x20)
        return c == u'\t';
    // XML 1.0 permits this range, yet it is dropped too, so that tab is the one control character
    // to pass.
    if (c >= 0x7F && c < 0xA0)
        return false;
    if (c >= 0xD800 && c < 0xE000)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

QString fromXml(const char* text)
{
    return QString::fromUtf8(text, static_cast<qsizetype>(std::strlen(text)));
}

// The element's name without its namespace prefix; empty for other kinds of node.
const char* localName(const pugi::xml_node& node)
{
    // The empty name equals none of the tags searched for, so text, comments and processing
    // instructions never match.
    if (node.type() != pugi::node_element)
        return "";
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

QString leafValue(const pugi::xml_node& leaf, const char* tag, const char* nameValue, const char* attribute)
{
    if (std::strcmp(localName(leaf), tag) != 0)
        return {};
    // pugixml gives "" for a missing attribute, so an element without "name" fails this test
    // whenever a label is asked for.
    if (nameValue && std::strcmp(leaf.attribute("name").value(), nameValue) != 0)
        return {};
    return fromXml(leaf.attribute(attribute).value());
}

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// XML's EncName: a letter, then letters, digits, ".", "_" and "-". Nothing else reaches
// iconv, so no "//" option can ride along.
bool isEncodingName(const QByteArray& name)
{
    if (name.isEmpty() || !isAsciiLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

// The XML declaration at the very start of the bytes, "<?xml" to "?>"; empty without one.
QByteArray xmlDeclaration(const QByteArray& data)
{
    if (!data.startsWith("<?xml") || data.size() < 6 || !isXmlBlank(data.at(5)))
        return {};
    const qsizetype end = data.indexOf("?>");
    return end < 0 ? QByteArray() : data.left(end + 2);
}

// The encoding the declaration names, as written; empty when it names none or is not
// a sequence of blank-separated pseudo-attributes.
QByteArray declaredEncoding(const QByteArray& declaration)
{
    const qsizetype end = declaration.size() - 2;
    qsizetype at = 5;
    while (at < end) {
        const qsizetype blanks = at;
        while (at < end && isXmlBlank(declaration.at(at)))
            ++at;
        if (at == end || at == blanks)
            return {};
        const qsizetype nameStart = at;
        while (at < end && isAsciiLetter(declaration.at(at)))
            ++at;
        const QByteArray name = declaration.mid(nameStart, at - nameStart);
        while (at < end && isXmlBlank(declaration.at(at)))
            ++at;
        if (name.isEmpty() || at == end || declaration.at(at) != '=')
            return {};
        ++at;
        while (at < end && isXmlBlank(declaration.at(at)))
            ++at;
        if (at == end || (declaration.at(at) != '"' && declaration.at(at) != '\''))
            return {};
        const qsizetype close = declaration.indexOf(declaration.at(at), at + 1);
        if (close < 0 || close >= end)
            return {};
        if (name == "encoding") {
            const QByteArray value = declaration.mid(at + 1, close - at - 1);
            return isEncodingName(value) ? value : QByteArray();
        }
        at = close + 1;
    }
    return {};
}

// Whether iconv knows the encoding and the declaration reads in it as it was found in
// the bytes: a file whose declaration is plain ASCII cannot be UTF-16, say.
bool readsAsDeclared(const QByteArray& declaration, const QByteArray& encoding)
{
    try {
        return text::decode(declaration, encoding) == QString::fromLatin1(declaration);
    } catch (const text::Failure&) {
        return false;
    }
}

// UTF-16 and UTF-32, with a byte-order mark or with the NUL bytes around the first
// "<", and UTF-8 with a byte-order mark: pugixml tells these apart itself.
bool hasItsEncodingMarked(const QByteArray& data)
{
    return data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") || data.startsWith("\xEF\xBB\xBF")
        || data.startsWith(QByteArray("\0\0", 2)) || data.startsWith(QByteArray("<\0", 2))
        || data.startsWith(QByteArray("\0<", 2));
}

struct XmlText {
    QByteArray data;
    pugi::xml_encoding encoding;
};

// The configuration as pugixml is to take it: in the encoding its declaration names
// (converted through iconv); else as UTF-8 when it is valid UTF-8, whatever code page
// the machine sets; else in Lumarq's Windows code page. What is converted reaches
// pugixml as UTF-8 with that encoding forced, so that it does not convert again.
XmlText xmlText(const QByteArray& data)
{
    if (hasItsEncodingMarked(data))
        return {data, pugi::encoding_auto};
    const QByteArray declaration = xmlDeclaration(data);
    const QByteArray declared = declaredEncoding(declaration);
    if (!declared.isEmpty() && readsAsDeclared(declaration, declared))
        return {text::decode(data, declared).toUtf8(), pugi::encoding_utf8};
    if (text::isValidUtf8(data))
        return {data, pugi::encoding_utf8};
    return {text::decode(data, WindowsCodePage).toUtf8(), pugi::encoding_utf8};
}

} // namespace

const char* const ThemeConfigFileName = "config.bfr";
const char* const ColorSkinKey = "Color skin";
const char* const SkinSchemeMember = "SkinScheme.col";
const char* const SkinApplicationImageMember = "SkinApplicationImage.jpg";
const char* const SkinMenuIdleImageMember = "SkinMenuIdleImage.jpg";
const char* const ColorSkinFilter = "Orvalin Color Skin|*.ykm";
const char* const ColorSkinExtension = ".ykm";

// This is not the order of ResourceKeys: "Net search animation" is row 3 there and index 7 here,
// so slots have to be matched by key, not by position.
const std::array<const char*, 10> ThemeMemberKeys = {
    "Switch on animation", "Switch off animation", "Idle background animation",
    "Screen saver",        "Switch on melody",     "Switch off melody",
    "Preferred book tone", "Net search animation", "PIN input animation",
    "Wait animation",
};

QString XmlAttributeText(const QString& Value)
{
    QString text;
    text.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value.at(i);
        // A proper pair is copied whole and the index moved past its second half; a lone half goes
        // on to allowedInXml, which refuses it.
        if (c.isHighSurrogate() && i + 1 < Value.size() && Value.at(i + 1).isLowSurrogate()) {
            text += c;
            text += Value.at(++i);
            continue;
        }
        switch (c.unicode()) {
        // Each input character is looked at once, so the ampersand of an inserted entity is not
        // escaped a second time.
        case u'&': text += QLatin1String("&amp;"); break;
        case u'<': text += QLatin1String("&lt;"); break;
        case u'>': text += QLatin1String("&gt;"); break;
        case u'"': text += QLatin1String("&quot;"); break;
        default:
            if (allowedInXml(c.unicode()))
                text += c;
        }
    }
    return text;
}

QStringList ThemeConfigLines(const QStringList& TitleBlock, const QStringList& Slots, const QString& SkinFileName)
{
    // title and file also close the attribute and the element, which is why the template lines
    // that use them break off at the opening quote.
    auto title = [&](const char* key) { return XmlAttributeText(entry(TitleBlock, key)) + QLatin1String("\"/>"); };
    auto file = [](const QString& path) { return XmlAttributeText(archive::bareName(path)) + QLatin1String("\"/>"); };
    auto slot = [&](const char* key) { return file(entry(Slots, key)); };
    return {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<?xml-stylesheet type=\"text/xsl\"?>"),
        QStringLiteral("<theme_config_info>"),
        QStringLiteral("\t<summary>"),
        QStringLiteral("\t\t<watermark   content=\"Watermark\"/>"),
        QStringLiteral("\t\t<headline   content=\"Orvalin Dowloadable Theme\"/>"),
        QStringLiteral("\t\t<txt name=\"Title:\"   content=\"") + title("Title"),
        QStringLiteral("\t\t<txt name=\"Author:\"   content=\"") + title("Author"),
        QStringLiteral("\t\t<txt name=\"Published:\"   content=\"") + title("Published"),
        QStringLiteral("\t\t<txt name=\"Version:\"   content=\"") + title("Version"),
        QStringLiteral("\t\t<txt name=\"Resolution:\"   content=\"") + title("Resolution"),
        QStringLiteral("\t\t<txt name=\"Vendor:\"   content=\"") + title("Vendor"),
        QStringLiteral("\t\t<txt name=\"Price:\"   content=\"") + title("Price"),
        QStringLiteral("\t\t<url name=\"URL:\"   content=\"") + title("URL"),
        QStringLiteral("\t\t<description      content=\"") + title("Description"),
        QStringLiteral("\t</summary>"),
        QStringLiteral("<resource_assignment>"),
        QStringLiteral("<table mainline=\"Theme resource table\""),
        QStringLiteral("\tcolumnleft=\"Resource name\""),
        QStringLiteral("\tcolumnright=\"Assigned file name\"/>"),
        QStringLiteral("<!-- resources -->"),
        QStringLiteral("\t<res name=\"Switch on animation\"       src=\"") + slot("Switch on animation"),
        QStringLiteral("\t<res name=\"Switch off animation\"       src=\"") + slot("Switch off animation"),
        QStringLiteral("\t<res name=\"Idle background animation\"       src=\"") + slot("Idle background animation"),
        QStringLiteral("\t<res name=\"Screen saver\"       src=\"") + slot("Screen saver"),
        QStringLiteral("\t<res name=\"Color skin\"       src=\"") + file(SkinFileName),
        QStringLiteral("\t<res name=\"Switch on melody\"       src=\"") + slot("Switch on melody"),
        QStringLiteral("\t<res name=\"Switch off melody\"       src=\"") + slot("Switch off melody"),
        QStringLiteral("\t<res name=\"Preferred book tone\"       src=\"") + slot("Preferred book tone"),
        QStringLiteral("\t<res name=\"Net search animation\"       src=\"") + slot("Net search animation"),
        QStringLiteral("\t<res name=\"PIN input animation\"       src=\"") + slot("PIN input animation"),
        QStringLiteral("\t<res name=\"Wait animation\"       src=\"") + slot("Wait animation"),
        QStringLiteral("\t<res name=\"Configuration information\"       src=\"config.bfr\"/>"),
        QStringLiteral("</resource_assignment>"),
        QStringLiteral("<summary>"),
        QStringLiteral("\t<copyright              content=\"") + title("Copyright"),
        QStringLiteral("</summary>"),
        QStringLiteral("</theme_config_info>"),
    };
}

QString FindNodeAttribute(const pugi::xml_node& Node, const char* Tag, const char* NameValue, const char* AttrName)
{
    // Walked without recursion: a hostile file may nest elements deeper than the stack.
    pugi::xml_node node = Node;
    while (node) {
        // Goes down to the first leaf before testing anything. Text counts as a child, so an
        // element with text inside is passed over.
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        const QString value = leafValue(node, Tag, NameValue, AttrName);
        // A matching element with an empty value does not end the search; a later one can still
        // supply the value.
        if (!value.isEmpty())
            return value;
        // Climbs from a last child to the nearest ancestor with a further sibling. Stopping at
        // Node keeps the walk inside its subtree, even when Node has siblings of its own.
        while (node != Node && !node.next_sibling())
            node = node.parent();
        if (node == Node)
            break;
        node = node.next_sibling();
    }
    return {};
}

QList<ThemeConfigValue> ReadThemeConfig(const QByteArray& Data)
{
    const XmlText xml = xmlText(Data);
    pugi::xml_document document;
    // Comments and processing instructions are kept as the children they are, so an
    // element holding one is no leaf; a DOCTYPE is skipped unread.
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data.constData(), static_cast<size_t>(xml.data.size()),
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi, xml.encoding);
    if (!parsed)
        throw text::Failure(QStringLiteral("The theme configuration is not well-formed XML: %1 (at byte %2).")
                                .arg(QString::fromLatin1(parsed.description()))
                                .arg(parsed.offset));
    const pugi::xml_node root = document.document_element();

    QList<ThemeConfigValue> values;
    auto look = [&](ThemeConfigValue::Target target, const char* key, const char* tag, const char* nameValue,
                    const char* attribute) {
        values.append({target, QLatin1String(key), SingleLine(FindNodeAttribute(root, tag, nameValue, attribute))});
    };
    for (const TitleLookup& lookup : TitleLookups)
        look(ThemeConfigValue::TitleBlock, lookup.key, lookup.tag, lookup.nameValue, "content");
    for (const char* key : ThemeMemberKeys)
        look(ThemeConfigValue::Slot, key, "res", key, "src");
    look(ThemeConfigValue::ColorSkin, ColorSkinKey, "res", ColorSkinKey, "src");
    return values;
}

} // namespace lumarq
