/*
 * Writes a theme's configuration as XML lines and reads one back into a flat list of values.
 * Writing looks each value up in the editor's lists, escapes it with XmlAttributeText and sets it
 * into a fixed template. Reading parses the bytes into a pugixml tree, then runs one
 * FindNodeAttribute search from the root per known value, wherever in the tree the element sits.
 * The two directions share no table of tags, so the template and TitleLookups have to agree on
 * tags and "name" attributes.
 */
#include "theme-editor/ThemeConfig.h"

#include "platform/text/Failure.h"
#include "platform/zip/Zipper.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/Utils.h"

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
    pugi::xml_document document;
    // Comments and processing instructions are kept as the children they are, so an
    // element holding one is no leaf; a DOCTYPE is skipped unread.
    const pugi::xml_parse_result parsed = document.load_buffer(
        Data.constData(), static_cast<size_t>(Data.size()),
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_auto);
    if (!parsed)
        throw text::Failure(QStringLiteral("The theme configuration is not well-formed XML: %1 (at byte %2).")
                                .arg(QString::fromLatin1(parsed.description()))
                                .arg(parsed.offset));
    // Nodes refer into the document, so it has to outlive the searches; the values found are
    // QString copies.
    const pugi::xml_node root = document.document_element();

    QList<ThemeConfigValue> values;
    auto look = [&](ThemeConfigValue::Target target, const char* key, const char* tag, const char* nameValue,
                    const char* attribute) {
        // Every lookup appends an entry, found or not, so the list has 10 + 10 + 1 = 21.
        // SingleLine is needed even after parsing, since a numeric character reference can produce
        // a line break.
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
