/*
 * Turns a tree of registry keys and values into text and back. parse goes line by line:
 * parseKeyLine and parseValueLine read each line with a LineReader, and the results go into the
 * tree through Tree::create and Tree::setValue; the first bad line ends it with a message.
 * serialize walks the tree's map in order and writes each value with appendValue. Both directions
 * share one escape table, so the two must be changed together. The tree is one flat map sorted by
 * case-folded path, which gives lookup without regard to case and puts subkeys after their parent.
 */
#include "platform/win32/RegistryFile.h"

#include <algorithm>

namespace win32::registry {
namespace {

constexpr DWORD typeText = 1; // REG_SZ
constexpr DWORD typeNumber = 4; // REG_DWORD

// Each name is folded separately, so a folded path has as many names as the original. The map
// compares paths name by name: {"a"}, {"a", "b"}, {"a!"}. Joined strings would put "a!" between
// "a" and "a\b" and break hasSubkeys.
KeyPath fold(const KeyPath& path)
{
    KeyPath folded;
    folded.reserve(path.size());
    for (const QString& name : path)
        folded.append(name.toCaseFolded());
    return folded;
}

// The length of the well-formed UTF-8 sequence of a printable character at `i`, or 0.
qsizetype utf8Sequence(const QByteArray& bytes, qsizetype i)
{
    // Reading past the end gives 0, which lies below every accepted range, so a sequence cut off
    // by the end of the data fails without a length check.
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned lead = at(i);
    qsizetype length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // 0xC0 and 0xC1 could only start an overlong form of an ASCII character, so they fall through
    // to the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2)
            low = 0xA0; // C1 control characters are escaped like the C0 ones
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would be an overlong form of a character below U+0800.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for characters below U+10000; the limit for 0xF4 keeps the result at or below
        // U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    const unsigned second = at(i + 1);
    if (second < low || second > high)
        return 0;
    // Only the second byte has a range that depends on the lead; the others take any continuation
    // byte.
    for (qsizetype k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return length;
}

// The two halves are written separately to keep a leading zero: 0x0A gives "0" and "a". hexByte
// reads exactly two digits.
void appendHexByte(QByteArray& out, unsigned char byte)
{
    out += QByteArray::number(byte >> 4, 16) + QByteArray::number(byte & 0xF, 16);
}

// The bytes written as a backslash and a letter inside quotes.
struct Escape {
    char byte;
    char letter;
};
// Used both ways: appendQuoted looks up the byte, LineReader::quoted the letter. The letter x must
// stay out of the table, because the reader searches it before it tries \x.
constexpr Escape escapes[] = {{'"', '"'}, {'\\', '\\'}, {'\0', '0'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

// Quoted so that any bytes come back exactly: readable text stays as it is.
void appendQuoted(QByteArray& out, const QByteArray& bytes)
{
    out += '"';
    for (qsizetype i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The table comes first because the quote and the backslash are printable too and would
        // otherwise be written bare.
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes), [&](const Escape& e) { return e.byte == bytes[i]; });
        if (escape != std::end(escapes)) {
            out += '\\';
            out += escape->letter;
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const qsizetype n = c >= 0x80 ? utf8Sequence(bytes, i) : 0) {
            // A valid sequence is copied whole: E2 82 AC stays three bytes of readable text.
            out += bytes.mid(i, n);
            i += n;
        } else {
            // What is left are control characters and bytes that are not valid UTF-8. A lone E9
            // becomes \xe9. A digit that follows cannot be mistaken for part of the escape, since
            // the reader takes two digits and no more.
            out += "\\x";
            appendHexByte(out, c);
            ++i;
        }
    }
    out += '"';
}

void appendValue(QByteArray& out, const Value& value)
{
    if (value.name.isEmpty())
        out += '@';
    else
        appendQuoted(out, value.name.toUtf8());
    out += '=';
    // Any other type is written as text. A number needs at least four bytes of data, because all
    // four are read without a check.
    if (value.type == typeNumber) {
        // The lowest byte is stored first: 2A 01 00 00 becomes 0000012a. Without the step through
        // unsigned char, a byte of 0x80 or more would spread its sign into the higher bits.
        const auto byte = [&](int k) { return static_cast<DWORD>(static_cast<unsigned char>(value.data[k])) << (8 * k); };
        out += "dword:" + QByteArray::number(byte(0) | byte(1) | byte(2) | byte(3), 16).rightJustified(8, '0');
    } else if (value.data.endsWith('\0')) {
        // Just one NUL is dropped, the one parseValueLine puts back. Data ending in two NULs is
        // written with a \0 before the closing quote.
        appendQuoted(out, value.data.chopped(1));
    } else {
        // A text stored without its terminating NUL.
        out += "hex(1):";
        // Empty data leaves the list empty, which LineReader::bytes accepts.
        for (qsizetype i = 0; i < value.data.size(); ++i) {
            if (i > 0)
                out += ',';
            appendHexByte(out, static_cast<unsigned char>(value.data[i]));
        }
    }
    out += '\n';
}

// Reads one line of the file; `pos` walks along it.
class LineReader {
public:
    LineReader(const QByteArray& line, int number)
        : line_(line)
        , number_(number)
    {
    }

    bool atEnd() const { return pos_ >= line_.size(); }
    // The '\0' at the end lets callers compare the next character without asking atEnd() first.
    char peek() const { return atEnd() ? '\0' : line_[pos_]; }
    void skipBlanks()
    {
        while (!atEnd() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }
    // Only the line's text is lowered, so `word` must be given in lower case. The position moves
    // only on a match, which lets parseValueLine try one form after another.
    bool take(const char* word)
    {
        const QByteArray w(word);
        if (line_.mid(pos_, w.size()).toLower() != w)
            return false;
        pos_ += w.size();
        return true;
    }

    // Must be called with the position on the opening quote, which is skipped unseen. On success
    // the position is just behind the closing quote.
    std::optional<QByteArray> quoted(QString* error)
    {
        QByteArray out;
        ++pos_; // the opening quote
        while (!atEnd()) {
            const char c = line_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            // After a backslash at the end of the line this is '\0', which is neither in the table
            // nor x, so the line is refused as an unknown escape.
            const char letter = peek();
            ++pos_;
            const auto escape = std::find_if(std::begin(escapes), std::end(escapes), [&](const Escape& e) { return e.letter == letter; });
            if (escape != std::end(escapes)) {
                out += escape->byte;
            } else if (letter == 'x') {
                const std::optional<unsigned char> byte = hexByte();
                if (!byte)
                    return fail(error, "\\x needs two hexadecimal digits");
                out += static_cast<char>(*byte);
            } else {
                return fail(error, "unknown escape in quotes");
            }
        }
        return fail(error, "quotes not closed");
    }

    std::optional<unsigned char> hexByte()
    {
        // The length is tested first so that both digits can be indexed. On failure the position
        // stays where it was.
        if (pos_ + 2 > line_.size() || !isHexDigit(line_[pos_]) || !isHexDigit(line_[pos_ + 1]))
            return std::nullopt;
        const unsigned value = line_.mid(pos_, 2).toUInt(nullptr, 16);
        pos_ += 2;
        return static_cast<unsigned char>(value);
    }

    // Takes as many digits as there are: "1f" gives 1F 00 00 00. With "0x1f" it stops after the 0,
    // and parseValueLine then refuses the rest as unexpected text.
    std::optional<QByteArray> number(QString* error)
    {
        qsizetype end = pos_;
        while (end < line_.size() && isHexDigit(line_[end]))
            ++end;
        // Eight hexadecimal digits are 32 bits, so the conversion below cannot overflow.
        if (end == pos_ || end - pos_ > 8)
            return fail(error, "dword: needs one to eight hexadecimal digits");
        const DWORD n = line_.mid(pos_, end - pos_).toUInt(nullptr, 16);
        pos_ = end;
        QByteArray out(4, '\0');
        // Lowest byte first, the order in which appendValue puts the number together again.
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<char>(n >> (8 * k) & 0xFF);
        return out;
    }

    std::optional<QByteArray> bytes(QString* error)
    {
        QByteArray out;
        skipBlanks();
        // An empty list is a valid value of no bytes.
        if (atEnd())
            return out;
        // Each round needs a byte, so a comma at the end of the line is an error. "41, 42" gives
        // the two bytes 41 and 42.
        for (;;) {
            skipBlanks();
            const std::optional<unsigned char> byte = hexByte();
            if (!byte)
                return fail(error, "hex(1): needs bytes of two hexadecimal digits");
            out += static_cast<char>(*byte);
            skipBlanks();
            if (atEnd())
                return out;
            if (peek() != ',')
                return fail(error, "hex(1): bytes are separated by commas");
            ++pos_;
        }
    }

    // Returning nullopt lets a caller report and leave in one statement, whatever its optional
    // holds. `error` is written without a check and must not be null.
    std::nullopt_t fail(QString* error, const char* what) const
    {
        *error = QStringLiteral("Line %1: %2.").arg(number_).arg(QString::fromLatin1(what));
        return std::nullopt;
    }

private:
    static bool isHexDigit(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // A reference: the line has to outlive the reader.
    const QByteArray& line_;
    int number_;
    qsizetype pos_ = 0;
};

std::optional<KeyPath> parseKeyLine(const QByteArray& line, int number, QString* error)
{
    LineReader reader(line, number);
    // The last bracket ends the path, so a key name may itself contain "]". Only white space may
    // follow.
    const qsizetype end = line.lastIndexOf(']');
    if (end < 0 || !line.mid(end + 1).trimmed().isEmpty())
        return reader.fail(error, "a key line ends with \"]\"");
    // parse has already seen the opening bracket. In "[HKEY_CLASSES_ROOT]" the end is at 18, so 17
    // characters are taken from position 1. split returns at least one name, even for "[]", so
    // path[0] exists.
    KeyPath path = QString::fromUtf8(line.mid(1, end - 1)).split(u'\\');
    path[0] = rootName(path[0]);
    if (path[0].isEmpty())
        return reader.fail(error, "a key starts with HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE");
    // A doubled or trailing backslash shows up here as an empty name.
    for (const QString& name : path) {
        if (!isKeyName(name))
            return reader.fail(error, "a key name is empty or holds a control character");
    }
    return path;
}

std::optional<Value> parseValueLine(const QByteArray& line, int number, QString* error)
{
    LineReader reader(line, number);
    Value value;
    if (reader.peek() == '"') {
        const std::optional<QByteArray> name = reader.quoted(error);
        if (!name)
            return std::nullopt;
        // A name written as "" ends up the same as @, the default value.
        value.name = QString::fromUtf8(*name);
    } else if (!reader.take("@")) {
        return reader.fail(error, "a value's name is quoted, or @ for the default value");
    }
    reader.skipBlanks();
    if (!reader.take("="))
        return reader.fail(error, "\"=\" expected after the value's name");
    reader.skipBlanks();
    std::optional<QByteArray> data;
    if (reader.peek() == '"') {
        value.type = typeText;
        // The NUL is added only once the quotes were read, since a failed read leaves nothing to
        // add it to. It restores what appendValue left out.
        data = reader.quoted(error);
        if (data)
            data->append('\0');
    } else if (reader.take("dword:")) {
        value.type = typeNumber;
        data = reader.number(error);
    } else if (reader.take("hex(1):")) {
        // No NUL is added here: this form exists for texts stored without one.
        value.type = typeText;
        data = reader.bytes(error);
    } else {
        return reader.fail(error, "a value is quoted text, dword: or hex(1):");
    }
    // The reader has already filled in `error`.
    if (!data)
        return std::nullopt;
    reader.skipBlanks();
    if (!reader.atEnd())
        return reader.fail(error, "unexpected text after the value");
    value.data = *data;
    return value;
}

} // namespace

// The roots go through create like other keys, so a fresh tree, and one parsed from empty text,
// holds both.
Tree::Tree()
{
    create({localMachine});
    create({classesRoot});
}

// The pointer leads into the map. It stays valid while other keys come and go, but not once this
// key is removed.
const Key* Tree::find(const KeyPath& path) const
{
    const auto it = keys_.find(fold(path));
    return it == keys_.end() ? nullptr : &it->second;
}

bool Tree::hasSubkeys(const KeyPath& path) const
{
    // Every key below `path` sorts right after it.
    const KeyPath folded = fold(path);
    // One lookup is enough: if the next key is not below `path`, none is. The size test also keeps
    // std::equal from reading past a shorter path.
    const auto next = keys_.upper_bound(folded);
    return next != keys_.end() && next->first.size() > folded.size()
        && std::equal(folded.begin(), folded.end(), next->first.begin());
}

bool Tree::create(const KeyPath& path)
{
    // Keys that exist keep their spelling in the new key's path.
    bool created = false;
    KeyPath spelled;
    KeyPath folded;
    for (const QString& name : path) {
        folded.append(name.toCaseFolded());
        // An existing entry is left alone and returned, so its values survive.
        const auto [it, inserted] = keys_.try_emplace(folded);
        if (inserted) {
            // If "Software" exists, creating "SOFTWARE\Foo" below the same root stores the path
            // with "Software". serialize therefore writes one spelling for a parent throughout.
            it->second.path = spelled;
            it->second.path.append(name);
            created = true;
        }
        spelled = it->second.path;
    }
    return created;
}

void Tree::remove(const KeyPath& path)
{
    // Only this entry goes. Subkeys would stay in the map without a parent, so the caller has to
    // rule them out first with hasSubkeys.
    keys_.erase(fold(path));
}

// The pointer leads into the key's list and must not be kept across a setValue on that key or its
// removal.
const Value* Tree::value(const KeyPath& path, const QString& name) const
{
    const Key* key = find(path);
    if (!key)
        return nullptr;
    const auto it = std::find_if(key->values.begin(), key->values.end(),
        [&](const Value& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == key->values.end() ? nullptr : &*it;
}

void Tree::setValue(const KeyPath& path, const QString& name, DWORD type, const QByteArray& data)
{
    const auto key = keys_.find(fold(path));
    // A missing key is not created and nothing is reported; parse calls create before it sets
    // values.
    if (key == keys_.end())
        return;
    QList<Value>& values = key->second.values;
    const auto it = std::find_if(values.begin(), values.end(),
        [&](const Value& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == values.end()) {
        values.append(Value{name, type, data});
    } else {
        it->type = type;
        it->data = data;
    }
}

QString rootName(const QString& name)
{
    for (const QString& root : {localMachine, classesRoot}) {
        if (name.compare(root, Qt::CaseInsensitive) == 0)
            return root;
    }
    return QString();
}

bool isKeyName(const QString& name)
{
    // serialize writes key names without escapes, so a line break in one would split its line.
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QByteArray serialize(const Tree& tree)
{
    QByteArray out = "; Settings kept as the Windows registry keeps them. The program rewrites this file whole.\n"
                     "; [key path], then a value a line: \"name\"=\"text\", \"name\"=dword:hex or \"name\"=hex(1):bytes\n"
                     "; (a text without its final NUL); @ names the key's default value.\n";
    // A key with neither values nor subkeys still gets its line, or it would be lost on the next
    // parse. Empty roots need none, as every Tree starts with them.
    for (const auto& [folded, key] : tree.keys()) {
        // Keys above another one exist by implication.
        if (key.values.isEmpty() && (key.path.size() == 1 || tree.hasSubkeys(key.path)))
            continue;
        out += "\n[" + key.path.join(u'\\').toUtf8() + "]\n";
        for (const Value& value : key.values)
            appendValue(out, value);
    }
    return out;
}

std::optional<Tree> parse(const QByteArray& text, QString* error)
{
    Tree tree;
    std::optional<KeyPath> current;
    // Splitting first is possible because line breaks inside quoted text are written as \n and \r.
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QByteArray line = lines[i];
        // Lines may also end in CR LF.
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype start = std::find_if(line.begin(), line.end(), [](char c) { return c != ' ' && c != '\t'; }) - line.begin();
        line = line.mid(start);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            current = parseKeyLine(line, number, error);
            if (!current)
                return std::nullopt;
            // A key may appear twice: the second line creates nothing and its values join the
            // first ones. For a value given twice, the later data wins.
            tree.create(*current);
            continue;
        }
        if (!current) {
            *error = QStringLiteral("Line %1: a value before the first key.").arg(number);
            return std::nullopt;
        }
        const std::optional<Value> value = parseValueLine(line, number, error);
        if (!value)
            return std::nullopt;
        tree.setValue(*current, value->name, value->type, value->data);
    }
    return tree;
}

} // namespace win32::registry
