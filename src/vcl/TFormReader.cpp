/*
 * Reads a parsed form description onto a live form. Read checks the stored class against the
 * form's own class, names the form and writes its properties, then walks the children depth first.
 * Each child must match a field binding by name and class; the binding creates the object with the
 * form as owner, its properties are read before it is parented, and then its own children are
 * read. Once all objects exist, every bound field must be filled, the form is scaled from its
 * stored pixels per inch to the screen's, and then OnCreate runs. The value helpers serve the
 * components' ReadProperty, and each reports problems through Fail, which throws with FLine, kept
 * current as each object and property is visited.
 */
#include "vcl/TFormReader.h"

#include "vcl/TForm.h"
#include "vcl/TImageResources.h"
#include "vcl/TScreen.h"
#include "vcl/WinApi.h"

#include <limits>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#endif

namespace {

// The class name as the program spells it ("TPanel", without its namespace), to hold against
// the stored class name.
std::string ClassNameOf(const std::type_info& type)
{
    // The raw name stands where demangling is missing or fails; the "class " prefix and any
    // namespace are stripped either way.
    std::string name = type.name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled)
        name = demangled.get();
#endif
    if (name.starts_with("class "))
        name.erase(0, 6);
    // Only the last scope counts: "a::b::TPanel" finds "::" at 4 and erases 6 characters, leaving
    // "TPanel".
    if (const std::size_t scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    return name;
}

// Searched in order by Color; names match only in exact letter case.
const std::pair<std::string_view, TColor> ColorNames[] = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clNavy", clNavy},       {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},           {"clBlue", clBlue},
    {"clWhite", clWhite},     {"clWindow", clWindow},       {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clBtnText", clBtnText},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText},
    {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
};

} // namespace

int TFormReader::SetScreenPixelsPerInch(int pixelsPerInch)
{
    // Gives back the previous value so that a caller can restore it.
    return std::exchange(FScreenPixelsPerInch, pixelsPerInch);
}

int TFormReader::ScreenPixelsPerInch() const
{
    // Zero or less means the real screen's density.
    return FScreenPixelsPerInch > 0 ? FScreenPixelsPerInch : Screen->PixelsPerInch();
}

int TFormReader::StoredPixelsPerInch() const
{
    // Until the form's own PixelsPerInch is read, the screen's value stands, which matches a form
    // that is not scaled.
    return FForm.PixelsPerInch() > 0 ? FForm.PixelsPerInch() : ScreenPixelsPerInch();
}

TFormReader::TFormReader(TForm& form, std::initializer_list<TFieldBinding> fields) : FForm(form)
{
    // A repeated name keeps the first binding, since emplace does not replace.
    for (const TFieldBinding& field : fields)
        FFields.emplace(field.Name, field);
}

void TFormReader::Read(const TFormDescription& description)
{
    FLine = description.Line;
    // The class check comes before anything is written to the form.
    if (description.ClassName != ClassNameOf(typeid(FForm)))
        Fail("the form's class is " + ClassNameOf(typeid(FForm)) + ", not " + description.ClassName);
    FForm.SetName(description.Name);
    ReadProperties(FForm, description);
    ReadChildren(FForm, description);
    // Each binding must have produced a component of its name, or reading fails.
    for (const auto& [name, field] : FFields)
        if (!FForm.FindComponent(name))
            Fail("the field " + name + " has no object in the description");

    const int screen = ScreenPixelsPerInch();
    // Stored 96 on a 144 screen gives ScaleBy(144, 96), a factor of 1.5, and the new density is
    // recorded. A form that stores none (0) is left alone.
    if (FForm.PixelsPerInch() > 0 && screen != FForm.PixelsPerInch()) {
        FForm.ScaleBy(screen, FForm.PixelsPerInch());
        FForm.SetPixelsPerInch(screen);
    }
    // Runs last, so the handler sees every control created and scaled.
    if (FForm.OnCreate)
        FForm.OnCreate(&FForm);
}

void TFormReader::ReadProperties(TComponent& object, const TFormDescription& description)
{
    for (const TPropertyDescription& property : description.Properties) {
        FLine = property.Line;
        // A false return means the class knows no such property; FLine already names that
        // property's line.
        if (!object.ReadProperty(property.Name, property.Value, *this))
            Fail(description.ClassName + " has no property " + property.Name);
    }
}

void TFormReader::ReadChildren(TComponent& parent, const TFormDescription& description)
{
    for (const TFormDescription& child : description.Children) {
        FLine = child.Line;
        const auto field = FFields.find(child.Name);
        if (field == FFields.end())
            Fail("the form has no field " + child.Name);
        if (child.ClassName != ClassNameOf(*field->second.ClassType))
            Fail("the field " + child.Name + " is a " + ClassNameOf(*field->second.ClassType) + ", not a " +
                 child.ClassName);
        // Checked before Create, so a duplicate never overwrites the field already filled.
        if (FForm.FindComponent(child.Name))
            Fail("a second object named " + child.Name);
        // The form owns every object at any depth; Create also stores the pointer in the bound
        // field.
        TComponent* object = field->second.Create(&FForm);
        object->SetName(child.Name);
        // A control stands on the control it is written in; other components have no place. It
        // takes its place once its own values are read, so that its window is made once, as it is
        // to be (an EDIT box takes its scroll bars only as it is made), and placed once.
        auto* control = dynamic_cast<TControl*>(object);
        auto* container = dynamic_cast<TWinControl*>(&parent);
        // Fails before the object's properties are read.
        if (control && !container)
            Fail(child.Name + " is written in " + description.Name + ", which holds no controls");
        ReadProperties(*object, child);
        if (control)
            control->SetParent(container);
        ReadChildren(*object, child);
    }
}

const std::string& TFormReader::Picture(const TPropertyValue& value) const
{
    const std::string& name = String(value);
    // Checks only that the name is registered, ignoring letter case; the name itself is returned.
    if (!TImageResources::Find(name))
        Fail("the program has no picture " + name);
    return name;
}

int TFormReader::Integer(const TPropertyValue& value) const
{
    if (value.Kind != TPropertyValue::TKind::Integer)
        Fail("a number expected, not " + ValueText(value));
    // The stored number may be wider than int: 3000000000 fails here.
    if (value.Integer < std::numeric_limits<int>::min() || value.Integer > std::numeric_limits<int>::max())
        Fail("the number is too large");
    return static_cast<int>(value.Integer);
}

bool TFormReader::Boolean(const TPropertyValue& value) const
{
    // Names are case-sensitive, so "true" is rejected as an unknown value.
    return Enumeration<bool>(value, {{"False", false}, {"True", true}});
}

const std::string& TFormReader::String(const TPropertyValue& value) const
{
    if (value.Kind != TPropertyValue::TKind::String)
        Fail("a text in quotes expected, not " + ValueText(value));
    return value.Text;
}

TColor TFormReader::Color(const TPropertyValue& value) const
{
    // A number is taken as the colour value as is.
    if (value.Kind == TPropertyValue::TKind::Integer)
        return static_cast<TColor>(value.Integer);
    for (const auto& [name, color] : ColorNames)
        if (value.Kind == TPropertyValue::TKind::Identifier && value.Text == name)
            return color;
    Fail("unknown colour " + ValueText(value));
}

TNotifyEvent TFormReader::Handler(const TPropertyValue& value) const
{
    if (value.Kind != TPropertyValue::TKind::Identifier)
        Fail("the name of a handler expected, not " + ValueText(value));
    // Filled by the static Read with the form's methods, keyed by their names.
    const auto handler = FHandlers.find(value.Text);
    if (handler == FHandlers.end())
        Fail("the form has no handler " + value.Text);
    return handler->second;
}

bool TFormReader::FontAttribute(TFont& font, std::string_view attribute, const TPropertyValue& value) const
{
    // Only these two charset names are accepted.
    if (attribute == "Charset")
        font.SetCharset(Enumeration<TFontCharset>(value, {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}}));
    else if (attribute == "Color")
        font.SetColor(Color(value));
    else if (attribute == "Height")
        font.SetHeight(Integer(value));
    else if (attribute == "Name")
        font.SetName(String(value));
    else if (attribute == "Style")
        font.SetStyle(Set<TFontStyles>(value, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}));
    else
        return false;
    return true;
}

void TFormReader::Fail(const std::string& problem) const
{
    throw EParserError(FLine, problem);
}

std::string TFormReader::ValueText(const TPropertyValue& value)
{
    switch (value.Kind) {
    case TPropertyValue::TKind::Integer: return std::to_string(value.Integer);
    case TPropertyValue::TKind::String: return "'" + value.Text + "'";
    case TPropertyValue::TKind::Identifier: return value.Text;
    // A set falls through to the bracketed list built below.
    case TPropertyValue::TKind::Set: break;
    }
    std::string text = "[";
    for (const std::string& member : value.Members)
        text += (text.size() > 1 ? ", " : "") + member;
    return text + "]";
}
