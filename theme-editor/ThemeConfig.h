#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include <pugixml.hpp>

namespace lumarq {

// The theme configuration that every theme archive holds, and its place in the archive.
extern const char* const ThemeConfigFileName;
extern const char* const ColorSkinKey; // its entry for the colour skin archive
// A configuration is 38 lines; anything near this is not one.
constexpr qint64 ThemeConfigSizeLimit = 16 << 20;

// The colour skin archive's members, in their order, and its file dialogs' filter.
extern const char* const SkinSchemeMember;
extern const char* const SkinApplicationImageMember;
extern const char* const SkinMenuIdleImageMember;
extern const char* const ColorSkinFilter;
extern const char* const ColorSkinExtension;

// The ten slots that travel in a theme as members of their own, in the archive's order;
// the two skin pictures travel inside the colour skin.
extern const std::array<const char*, 10> ThemeMemberKeys;

// A value as an XML attribute value: "&", "<", ">" and """ as entity references;
// control characters other than tab, U+FFFE, U+FFFF and halves of surrogate pairs
// (most of which XML 1.0 does not allow) are left out.
QString XmlAttributeText(const QString& Value);

// The configuration's 38 lines from the editor's "key=value" title block and slots,
// naming each slot's file by its bare name and the colour skin archive by
// SkinFileName.
QStringList ThemeConfigLines(const QStringList& TitleBlock, const QStringList& Slots, const QString& SkinFileName);

// Depth-first below Node: the value of the attribute AttrName of the first leaf
// element, in document order, whose name without a namespace prefix is Tag (and whose
// "name" attribute is NameValue, unless NameValue is null) and whose value is not
// empty. An element with children is never matched itself; a missing attribute counts
// as empty. Empty when nothing matches.
QString FindNodeAttribute(const pugi::xml_node& Node, const char* Tag, const char* NameValue, const char* AttrName);

// One value a configuration gives, for the title block, a slot or the colour skin.
struct ThemeConfigValue {
    enum Target { TitleBlock, Slot, ColorSkin };
    Target target;
    QString key;   // the title block's or slot's key; ColorSkinKey for the colour skin
    QString value; // control characters replaced by blanks
    bool operator==(const ThemeConfigValue&) const = default;
};

// Reads a configuration: every lookup in order (the title block, the ten slots in the
// archive's order, then the colour skin). The text is in the encoding its XML
// declaration names, when iconv knows it; else UTF-8 when the bytes are valid UTF-8,
// whatever ANSI_CODEPAGE says; else CP1251 (WindowsCodePage). UTF-8, UTF-16 and UTF-32
// with a byte-order mark read as marked. No DTD is processed and no entity beyond
// XML's own is expanded. Raises text::Failure when pugixml finds the text not
// well-formed (it lets a few faults pass, such as an attribute given twice).
QList<ThemeConfigValue> ReadThemeConfig(const QByteArray& Data);

} // namespace lumarq
