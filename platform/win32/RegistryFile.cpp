/*
 * Turns a registry tree into text and back, and holds the operations on that tree. serialize walks
 * down from the roots and writes keys and values through appendValue and appendQuoted; parse goes
 * line by line, hands each key or value line to a LineReader, and builds the tree through create
 * and setValue. The two directions must stay mirror images, since a store reads back what it wrote
 * and compares serialized texts to decide whether a change needs writing. One bad line makes parse
 * reject the whole text with a numbered message. Lookups go by case-folded names, while the
 * spelling first used is the one kept.
 */
#include "platform/win32/RegistryFile.h"

#include <algorithm>
#include <utility>

namespace win32::registry {
namespace {

constexpr DWORD typeText = 1; // REG_SZ
constexpr DWORD typeNumber = 4; // REG_DWORD

// The length of the well-formed UTF-8 sequence of a printable character at `i`, or 0.
qsizetype utf8Sequence(const QByteArray& bytes, qsizetype i)
{
    // Reads past the end give 0, which is below every allowed range, so a sequence cut off by the
    // end of the bytes fails without a separate length check.
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned lead = at(i);
    qsizetype length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are left to the final branch
    // like stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2)
            low = 0xA0; // C1 control characters are escaped like the C0 ones
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte carries the special limits: after 0xE0 a value below 0xA0 would be an
        // overlong form, and after 0xED one above 0x9F a surrogate.
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // After 0xF0 a second byte below 0x90 is overlong, and after 0xF4 one above 0x8F passes
        // U+10FFFF, the last code point.
        length = 4;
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
    for (qsizetype k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return length;
}

void appendHexByte(QByteArray& out, unsigned char byte)
{
    constexpr char digits[] = "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// The bytes written as a backslash and a letter inside quotes.
struct Escape {
    char byte;
    char letter;
};
// Used in both directions: appendQuoted searches by byte, LineReader::quoted by letter. A new
// entry therefore works for writing and reading at once, but its letter must not be x, because the
// table is searched before the \x form.
constexpr Escape escapes[] = {{'"', '"'}, {'\\', '\\'}, {'\0', '0'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

// Printable ASCII that needs no escape.
bool isPlain(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

// Quoted so that any bytes come back exactly: readable text stays as it is.
void appendQuoted(QByteArray& out, const QByteArray& bytes)
{
    out += '"';
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype plain = i;
        // A run of plain bytes is copied in one piece; the code below then deals with the single
        // byte or sequence that ended it.
        while (plain < bytes.size() && isPlain(static_cast<unsigned char>(bytes[plain])))
            ++plain;
        if (plain > i) {
            out.append(bytes.constData() + i, plain - i);
            i = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes), [&](const Escape& e) { return e.byte == bytes[i]; });
        if (escape != std::end(escapes)) {
            out += '\\';
            out += escape->letter;
            ++i;
        } else if (const qsizetype n = c >= 0x80 ? utf8Sequence(bytes, i) : 0) {
            out += bytes.mid(i, n);
            i += n;
        } else {
            // What is left is a control character without a letter, DEL, or a byte that is not
            // part of valid UTF-8. A lone 0xE9 becomes \xe9, while the pair 0xC3 0xA9 was copied
            // unchanged above. The reader takes exactly two digits, so a digit that follows in the
            // text is not drawn into the escape.
            out += "\\x";
            appendHexByte(out, c);
            ++i;
        }
    }
    out += '"';
}

// Writes one value line in the form parseValueLine reads. Any type but the number is written as
// text, and a number must hold at least four bytes, as they are indexed directly.
void appendValue(QByteArray& out, const Value& value)
{
    if (value.name.isEmpty())
        out += '@';
    else
        appendQuoted(out, value.name.toUtf8());
    out += '=';
    if (value.type == typeNumber) {
        // The data is little-endian whatever the machine: bytes 2a 00 00 00 give dword:0000002a.
        const auto byte = [&](int k) { return static_cast<DWORD>(static_cast<unsigned char>(value.data[k])) << (8 * k); };
        out += "dword:" + QByteArray::number(byte(0) | byte(1) | byte(2) | byte(3), 16).rightJustified(8, '0');
    } else if (value.data.endsWith('\0')) {
        // Only one NUL is dropped, and the reader adds one back. Data ending in two NULs keeps the
        // first as \0 inside the quotes.
        appendQuoted(out, value.data.chopped(1));
    } else {
        // A text stored without its terminating NUL.
        out += "hex(1):";
        // The bytes 68 69 without a NUL give hex(1):68,69. Empty data also comes here and leaves
        // nothing after the colon, which bytes() reads back as empty.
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
    // The line is held by reference and must outlive the reader.
    LineReader(const QByteArray& line, int number)
        : line_(line)
        , number_(number)
    {
    }

    bool atEnd() const { return pos_ >= line_.size(); }
    char peek() const { return atEnd() ? '\0' : line_[pos_]; }
    void skipBlanks()
    {
        while (!atEnd() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }
    // Matches without regard to case by lowering the line's side only, so `word` must be given in
    // lower case. On a mismatch the position stays, which lets callers try one form after another.
    bool take(const char* word)
    {
        const QByteArray w(word);
        if (line_.mid(pos_, w.size()).toLower() != w)
            return false;
        pos_ += w.size();
        return true;
    }

    // Undoes appendQuoted. The caller must have seen the opening quote with peek(), as it is
    // stepped over unchecked; unescaped bytes are taken as they stand.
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
            // A backslash at the very end of the line makes peek() give NUL, which matches no
            // letter and ends as an unknown escape.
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
        if (pos_ + 2 > line_.size() || !isHexDigit(line_[pos_]) || !isHexDigit(line_[pos_ + 1]))
            return std::nullopt;
        const unsigned value = line_.mid(pos_, 2).toUInt(nullptr, 16);
        pos_ += 2;
        return static_cast<unsigned char>(value);
    }

    std::optional<QByteArray> number(QString* error)
    {
        qsizetype end = pos_;
        while (end < line_.size() && isHexDigit(line_[end]))
            ++end;
        // Eight digits are the most that fit in 32 bits. Fewer are accepted from a hand-edited
        // file: dword:1f gives the bytes 1f 00 00 00.
        if (end == pos_ || end - pos_ > 8)
            return fail(error, "dword: needs one to eight hexadecimal digits");
        const DWORD n = line_.mid(pos_, end - pos_).toUInt(nullptr, 16);
        pos_ = end;
        QByteArray out(4, '\0');
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<char>(n >> (8 * k) & 0xFF);
        return out;
    }

    std::optional<QByteArray> bytes(QString* error)
    {
        QByteArray out;
        skipBlanks();
        // Nothing at all is an empty text, but after a comma a byte must follow, so "68," is
        // refused.
        if (atEnd())
            return out;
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

    // Returning nullopt_t lets the same call end functions with different optional results.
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

    const QByteArray& line_;
    int number_;
    qsizetype pos_ = 0;
};

std::optional<KeyPath> parseKeyLine(const QByteArray& line, int number, QString* error)
{
    LineReader reader(line, number);
    // The last bracket closes the key, so a name may itself contain "]"; only blanks may follow
    // it.
    const qsizetype end = line.lastIndexOf(']');
    if (end < 0 || !line.mid(end + 1).trimmed().isEmpty())
        return reader.fail(error, "a key line ends with \"]\"");
    const QByteArray inside = line.mid(1, end - 1);
    // Counted before the path is split, so that a long line of backslashes costs no list.
    if (inside.count('\\') >= maxKeyDepth)
        return reader.fail(error, "a key is nested deeper than 512 levels");
    KeyPath path = QString::fromUtf8(inside).split(u'\\');
    // Replaces the root's spelling by the standard one, and gives an empty name for anything that
    // is not a root.
    path[0] = rootName(path[0]);
    if (path[0].isEmpty())
        return reader.fail(error, "a key starts with HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE");
    for (const QString& name : path) {
        // isKeyName refuses long names too; this test comes first so that the message names the
        // real reason.
        if (name.size() > maxKeyNameLength)
            return reader.fail(error, "a key name is longer than 255 characters");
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
        data = reader.quoted(error);
        // Quoted text stands for data with its final NUL, the one appendValue left out; the
        // hex(1): form below gets none.
        if (data)
            data->append('\0');
    } else if (reader.take("dword:")) {
        value.type = typeNumber;
        data = reader.number(error);
    } else if (reader.take("hex(1):")) {
        value.type = typeText;
        data = reader.bytes(error);
    } else {
        return reader.fail(error, "a value is quoted text, dword: or hex(1):");
    }
    if (!data)
        return std::nullopt;
    reader.skipBlanks();
    if (!reader.atEnd())
        return reader.fail(error, "unexpected text after the value");
    value.data = *data;
    return value;
}

} // namespace

Key::Key(QString name)
    : name_(std::move(name))
{
}

// Each key owns its subkeys, so a copy rebuilds the whole subtree. The stores depend on this: they
// edit a copy and drop it when the edit fails, leaving the current tree untouched. The index can
// be copied as it is because it holds positions in values_, not pointers.
Key::Key(const Key& other)
    : name_(other.name_)
    , values_(other.values_)
    , valueIndex_(other.valueIndex_)
{
    for (const auto& [folded, key] : other.subkeys_)
        subkeys_.emplace_hint(subkeys_.end(), folded, std::make_unique<Key>(*key));
}

Key& Key::operator=(const Key& other)
{
    // The temporary selects the move assignment; without one, this line would call itself forever.
    // The copy is complete before the old content goes, so `other` may be a key below this one.
    if (this != &other)
        *this = Key(other);
    return *this;
}

// The pointer leads into values_ and may dangle once a value is added, so callers copy what they
// need to keep.
const Value* Key::value(const QString& name) const
{
    const auto it = valueIndex_.constFind(name.toCaseFolded());
    return it == valueIndex_.cend() ? nullptr : &values_[*it];
}

void Key::setValue(const QString& name, DWORD type, const QByteArray& data)
{
    const QString folded = name.toCaseFolded();
    const auto it = valueIndex_.constFind(folded);
    if (it == valueIndex_.cend()) {
        // The size before the append is the position the new value will get, so the index must be
        // filled first.
        valueIndex_.insert(folded, values_.size());
        values_.append(Value{name, type, data});
        return;
    }
    // The name keeps its first spelling and its place: setting "PATH" after "Path" changes the
    // data of "Path". In a file that names a value twice under one key, the later line wins.
    Value& value = values_[*it];
    value.type = type;
    value.data = data;
}

const Key* Key::subkey(const QString& name) const
{
    const auto it = subkeys_.find(name.toCaseFolded());
    return it == subkeys_.end() ? nullptr : it->second.get();
}

// Both roots are present from the start, so an edit directly below a root finds its base key even
// in an empty registry.
Tree::Tree()
{
    create({localMachine});
    create({classesRoot});
}

const Key* Tree::find(const KeyPath& path) const
{
    const Key* key = &top_;
    for (const QString& name : path) {
        key = key->subkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

Key* Tree::find(const KeyPath& path)
{
    // The cast only takes off the const that as_const put on; this overload runs on a tree that is
    // not const.
    return const_cast<Key*>(std::as_const(*this).find(path));
}

bool Tree::hasSubkeys(const KeyPath& path) const
{
    const Key* key = find(path);
    return key && key->hasSubkeys();
}

// Walks down and makes each missing level. Below a new key everything is new, so `created` is true
// exactly when the last key did not exist. Names and depth are not checked here: the registry
// calls and parseKeyLine do that beforehand.
Key& Tree::create(const KeyPath& path, bool* created)
{
    bool made = false;
    Key* key = &top_;
    for (const QString& name : path) {
        std::unique_ptr<Key>& subkey = key->subkeys_[name.toCaseFolded()];
        if (!subkey) {
            subkey = std::make_unique<Key>(name);
            made = true;
        }
        key = subkey.get();
    }
    if (created)
        *created = made;
    return *key;
}

// Takes everything below the key with it, which is why RegDeleteKeyA first refuses a key with
// subkeys. A missing key is ignored, and an empty path has no parent to erase from.
void Tree::remove(const KeyPath& path)
{
    if (path.isEmpty())
        return;
    if (Key* parent = find(path.first(path.size() - 1)))
        parent->subkeys_.erase(path.last().toCaseFolded());
}

const Value* Tree::value(const KeyPath& path, const QString& name) const
{
    const Key* key = find(path);
    return key ? key->value(name) : nullptr;
}

void Tree::setValue(const KeyPath& path, const QString& name, DWORD type, const QByteArray& data)
{
    // A missing key is passed over silently, so RegSetValueExA tests for it within the same edit.
    if (Key* key = find(path))
        key->setValue(name, type, data);
}

QString rootName(const QString& name)
{
    for (const QString& root : {localMachine, classesRoot}) {
        if (name.compare(root, Qt::CaseInsensitive) == 0)
            return root;
    }
    return QString();
}

// Key names are written into the file unescaped, so a line feed in one would break its key line in
// two. The backslash is not tested, since callers have already split the path on it.
bool isKeyName(const QString& name)
{
    return !name.isEmpty() && name.size() <= maxKeyNameLength
        && std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QByteArray serialize(const Tree& tree)
{
    QByteArray out = "; Settings kept as the Windows registry keeps them. The program rewrites this file whole.\n"
                     "; [key path], then a value a line: \"name\"=\"text\", \"name\"=dword:hex or \"name\"=hex(1):bytes\n"
                     "; (a text without its final NUL); @ names the key's default value.\n";
    QByteArray path; // of the key being written, grown and cut back on the way down
    // Recursion stays within maxKeyDepth levels.
    const auto write = [&](const auto& self, const Key& key, bool isRoot) -> void {
        const qsizetype parentLength = path.size();
        if (!isRoot)
            path += '\\';
        // A key holding only subkeys gets no line, nor does a root without values, as Tree's
        // constructor makes it. Once its last subkey is deleted, an empty key gets a line of its
        // own, or it would be lost on the next read.
        path += key.name().toUtf8();
        // Keys above another one exist by implication.
        if (!key.values().isEmpty() || (!isRoot && !key.hasSubkeys())) {
            out += "\n[";
            out += path;
            out += "]\n";
            for (const Value& value : key.values())
                appendValue(out, value);
        }
        key.forEachSubkey([&](const Key& subkey) { self(self, subkey, false); });
        // Cut back so that the next sibling starts from the parent's path.
        path.truncate(parentLength);
    };
    // A lambda cannot name itself, so it is handed to itself as the first argument.
    tree.top().forEachSubkey([&](const Key& root) { write(write, root, true); });
    return out;
}

// Empty text gives a tree with just the two roots. Comments and blank lines are skipped and not
// kept, so they are gone after the next write.
std::optional<Tree> parse(const QByteArray& text, QString* error)
{
    Tree tree;
    Key* current = nullptr; // the key of the last key line
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QByteArray line = lines[i];
        // Accepts files saved with CR LF line ends.
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype start = std::find_if(line.cbegin(), line.cend(), [](char c) { return c != ' ' && c != '\t'; }) - line.cbegin();
        line = line.mid(start);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const std::optional<KeyPath> path = parseKeyLine(line, number, error);
            if (!path)
                return std::nullopt;
            // A key line that repeats an earlier key goes on with that key, and its values are
            // merged.
            current = &tree.create(*path);
            continue;
        }
        if (!current) {
            *error = QStringLiteral("Line %1: a value before the first key.").arg(number);
            return std::nullopt;
        }
        const std::optional<Value> value = parseValueLine(line, number, error);
        if (!value)
            return std::nullopt;
        current->setValue(value->name, value->type, value->data);
    }
    return tree;
}

} // namespace win32::registry
