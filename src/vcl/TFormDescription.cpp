/*
 * Parses form description text, one line at a time, into a tree of objects, each with a name, a
 * class, properties and children. Parse keeps a stack of the objects still open: an "object" line
 * adds a child to the innermost one and opens it, "end" closes it, and any other line is a
 * property of the innermost one. TLineParser reads the tokens of a single line and throws
 * EParserError, carrying the line number, on the first problem. Each line must be used up
 * entirely.
 */
#include "vcl/TFormDescription.h"

#include "core/Text.h"

#include <cctype>
#include <charconv>
#include <memory>

EParserError::EParserError(int line, std::string_view problem)
    : Exception("Form description, line " + std::to_string(line) + ": " + std::string(problem))
{
}

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads one line of the description at a time; every line is an object's start, its end or
// one property.
class TLineParser {
public:
    TLineParser(std::string_view line, int number) : FRest(line), FNumber(number) {}

    [[noreturn]] void Fail(std::string_view problem) const { throw EParserError(FNumber, problem); }

    bool AtEnd() { SkipSpaces(); return FRest.empty(); }

    bool Take(char c)
    {
        SkipSpaces();
        if (FRest.empty() || FRest.front() != c)
            return false;
        FRest.remove_prefix(1);
        return true;
    }

    void Expect(char c)
    {
        if (!Take(c))
            Fail(std::string("'") + c + "' expected");
    }

    // A name; with dots allowed, a property path such as "Font.Height".
    std::string Name(bool dotted = false)
    {
        SkipSpaces();
        std::size_t n = 0;
        // A dot counts only after at least one character, so a path cannot start with one. The
        // first character must then be a letter or an underscore, so "1abc" fails.
        while (n < FRest.size() && (IsNameChar(FRest[n]) || (dotted && FRest[n] == '.' && n > 0)))
            ++n;
        if (n == 0 || !IsNameStart(FRest.front()))
            Fail("a name expected");
        std::string name(FRest.substr(0, n));
        FRest.remove_prefix(n);
        return name;
    }

    TPropertyValue Value()
    {
        SkipSpaces();
        if (FRest.empty())
            Fail("a value expected");
        TPropertyValue value;
        const char first = FRest.front();
        // The first character picks the kind: a quote gives a string, a bracket a set, and a
        // letter or underscore an identifier. Anything else, including a minus or a dollar sign,
        // is read as a number, and Kind is not set here.
        if (first == '\'') {
            value.Kind = TPropertyValue::TKind::String;
            value.Text = String();
        } else if (first == '[') {
            value.Kind = TPropertyValue::TKind::Set;
            value.Members = Set();
        } else if (IsNameStart(first)) {
            value.Kind = TPropertyValue::TKind::Identifier;
            value.Text = Name();
        } else {
            value.Integer = Integer();
        }
        // A value must end its line, so "Left = 8 9" fails here.
        if (!AtEnd())
            Fail("unexpected text after the value");
        return value;
    }

private:
    void SkipSpaces()
    {
        FRest = TrimLeadingBlanks(FRest, WhiteSpace);
    }

    std::string String()
    {
        FRest.remove_prefix(1);
        std::string text;
        for (;;) {
            // A doubled quote inside the text stands for one quote: 'it''s' gives it's.
            const std::size_t quote = FRest.find('\'');
            if (quote == std::string_view::npos)
                Fail("the text has no closing quote");
            text += FRest.substr(0, quote);
            FRest.remove_prefix(quote + 1);
            if (FRest.empty() || FRest.front() != '\'')
                return text;
            text += '\'';
            FRest.remove_prefix(1);
        }
    }

    std::vector<std::string> Set()
    {
        FRest.remove_prefix(1);
        std::vector<std::string> members;
        // "[]" gives no members. Otherwise the members are names separated by commas, up to the
        // closing bracket, as in [fsBold, fsItalic].
        if (Take(']'))
            return members;
        do
            members.push_back(Name());
        while (Take(','));
        Expect(']');
        return members;
    }

    // A decimal number, or a hexadecimal one after "$" (colours are often written so).
    std::int64_t Integer()
    {
        // The minus is taken before the "$", so "-$10" gives -16 and "$FF" gives 255.
        const bool negative = Take('-');
        const int base = Take('$') ? 16 : 10;
        std::int64_t magnitude = 0;
        const auto [end, error] = std::from_chars(FRest.data(), FRest.data() + FRest.size(), magnitude, base);
        // Fails when there are no digits or the number does not fit in 64 bits.
        if (error != std::errc() || end == FRest.data())
            Fail("a value expected");
        FRest.remove_prefix(static_cast<std::size_t>(end - FRest.data()));
        return negative ? -magnitude : magnitude;
    }

    std::string_view FRest;
    int FNumber;
};

} // namespace

TFormDescription TFormDescription::Parse(std::string_view text)
{
    std::unique_ptr<TFormDescription> root;
    std::vector<TFormDescription*> open; // the objects whose "end" is still to come
    int number = 0;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, lineEnd), WhiteSpace);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        // Blank lines are counted too, so error messages give the text's own line numbers.
        ++number;
        if (line.empty())
            continue;

        TLineParser parser(line, number);
        // Read with dots allowed, so a path such as Font.Height is one word. Only this word tells
        // "object" and "end" apart from property names.
        const std::string word = parser.Name(true);
        if (word == "object") {
            TFormDescription object;
            object.Line = number;
            object.Name = parser.Name();
            parser.Expect(':');
            object.ClassName = parser.Name();
            if (!parser.AtEnd())
                parser.Fail("unexpected text after the class name");
            // A parent gains a child only while it is innermost, after its earlier children were
            // closed. So no pointer on the stack refers into a Children vector that is still
            // growing.
            if (open.empty()) {
                if (root)
                    parser.Fail("a second form in one description");
                root = std::make_unique<TFormDescription>(std::move(object));
                open.push_back(root.get());
            } else {
                open.back()->Children.push_back(std::move(object));
                open.push_back(&open.back()->Children.back());
            }
        } else if (word == "end") {
            if (open.empty() || !parser.AtEnd())
                parser.Fail("'end' without its object");
            open.pop_back();
        } else {
            if (open.empty())
                parser.Fail("a property outside any object");
            parser.Expect('=');
            open.back()->Properties.push_back({word, parser.Value(), number});
        }
    }
    // An empty or all-blank text fails here. A missing "end" reports the innermost object still
    // open.
    if (!root)
        throw EParserError(number, "no object described");
    if (!open.empty())
        throw EParserError(number, "'end' of " + open.back()->Name + " missing");
    return std::move(*root);
}
