#include "render/sSkinPalette.h"

#include "engine/TsSkinModel.h"
#include "render/QtColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr double TextContrast = 4.5;
constexpr double FaintContrast = 3.0;

double Linear(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// A 16-bit channel made linear, from the fraction QColor gives for it.
// Palettes check many colours, nearly all of 8 bits, whose values are
// worked out once.
double Channel(std::uint16_t value)
{
    auto fraction = [](unsigned channel) { return double(float(channel) / float(0xFFFF)); };
    static const std::array<double, 256> eightBit = [&] {
        std::array<double, 256> table{};
        for (unsigned i = 0; i < table.size(); ++i)
            table[i] = Linear(fraction(i * 257));
        return table;
    }();
    return value % 257 == 0 ? eightBit[value / 257] : Linear(fraction(value));
}

double RelativeLuminance(const QColor& color)
{
    const QRgba64 rgb = color.rgba64();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) + 0.0722 * Channel(rgb.blue());
}

QColor Mixed(const QColor& from, const QColor& to, double share)
{
    auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

bool IsDark(const QColor& color)
{
    return ContrastRatio(color, Qt::white) > ContrastRatio(color, Qt::black);
}

// A section's colour and text, when the skin has the section.
struct TsSectionColors
{
    QColor Ground;
    QColor Text;
};

std::optional<TsSectionColors> ColorsOf(const TsSkinModel& skin, const char* section)
{
    const TsGeneralData* data = skin.SectionNamed(section);
    if (!data)
        return std::nullopt;
    return TsSectionColors{ToQColor(data->Color), ToQColor(data->FontColor[1])};
}

TsSectionColors WindowColors(const TsSkinModel& skin, const QPalette& fallback)
{
    if (auto form = ColorsOf(skin, "FORM"))
        return *form;
    if (auto global = ColorsOf(skin, "GLOBALINFO"))
        return *global;
    return {fallback.color(QPalette::Window), fallback.color(QPalette::WindowText)};
}

// Text fields without a section of their own: a little lighter than a
// light window, a little deeper than a dark one.
TsSectionColors BaseColors(const TsSkinModel& skin, const TsSectionColors& window)
{
    if (auto edit = ColorsOf(skin, "EDIT"))
        return *edit;
    const QColor ground = IsDark(window.Ground) ? Mixed(window.Ground, Qt::black, 0.25)
                                                : Mixed(window.Ground, Qt::white, 0.6);
    return {ground, window.Text};
}

TsSectionColors HighlightColors(const TsSkinModel& skin, const QPalette& fallback)
{
    const TsGeneralData* item = skin.SectionNamed("MENUITEM");
    if (!item)
        return {fallback.color(QPalette::Highlight), fallback.color(QPalette::HighlightedText)};
    return {ToQColor(item->HotColor), ToQColor(item->HotFontColor[1])};
}

// A text role against its ground, and the contrast it must reach.
struct TsReadability
{
    QPalette::ColorRole Text;
    QPalette::ColorRole Ground;
    double Least;
};

constexpr TsReadability enabledRules[] = {
    {QPalette::WindowText, QPalette::Window, TextContrast},
    {QPalette::Text, QPalette::Base, TextContrast},
    {QPalette::Text, QPalette::AlternateBase, TextContrast},
    {QPalette::ButtonText, QPalette::Button, TextContrast},
    {QPalette::HighlightedText, QPalette::Highlight, TextContrast},
    {QPalette::ToolTipText, QPalette::ToolTipBase, TextContrast},
    {QPalette::PlaceholderText, QPalette::Base, FaintContrast},
    {QPalette::Link, QPalette::Base, FaintContrast},
    {QPalette::LinkVisited, QPalette::Base, FaintContrast},
};

constexpr TsReadability disabledRules[] = {
    {QPalette::WindowText, QPalette::Window, FaintContrast},
    {QPalette::Text, QPalette::Base, FaintContrast},
    {QPalette::ButtonText, QPalette::Button, FaintContrast},
    {QPalette::HighlightedText, QPalette::Highlight, FaintContrast},
    {QPalette::PlaceholderText, QPalette::Base, FaintContrast},
};

void MakeReadable(QPalette& palette, QPalette::ColorGroup group, const TsReadability& rule)
{
    palette.setColor(group, rule.Text,
                     ReadableOn(palette.color(group, rule.Text), palette.color(group, rule.Ground), rule.Least));
}

void CopyGroup(QPalette& palette, QPalette::ColorGroup from, QPalette::ColorGroup to)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        palette.setBrush(to, QPalette::ColorRole(role), palette.brush(from, QPalette::ColorRole(role)));
}

// The bevels and frames, shades of the button as Qt makes them.
void FillShades(QPalette& palette, const QColor& button)
{
    const QColor dark = button.darker(200);
    palette.setColor(QPalette::Active, QPalette::Light, button.lighter(150));
    palette.setColor(QPalette::Active, QPalette::Midlight, button.lighter(125));
    palette.setColor(QPalette::Active, QPalette::Mid, button.darker(150));
    palette.setColor(QPalette::Active, QPalette::Dark, dark);
    palette.setColor(QPalette::Active, QPalette::Shadow, button.darker(300));
    palette.setColor(QPalette::Active, QPalette::BrightText, ReadableOn(Qt::white, dark, TextContrast));
}

void FillActive(QPalette& palette, const TsSkinModel& skin, const QPalette& fallback)
{
    const TsSectionColors window = WindowColors(skin, fallback);
    const TsSectionColors base = BaseColors(skin, window);
    const TsSectionColors button = ColorsOf(skin, "BUTTON").value_or(window);
    const TsSectionColors highlight = HighlightColors(skin, fallback);
    const TsSectionColors hint = ColorsOf(skin, "HINT").value_or(base);
    const auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::Active, role, color);
    };
    set(QPalette::Window, window.Ground);
    set(QPalette::WindowText, window.Text);
    set(QPalette::Base, base.Ground);
    set(QPalette::Text, ReadableOn(base.Text, base.Ground, TextContrast));
    set(QPalette::Button, button.Ground);
    set(QPalette::ButtonText, button.Text);
    set(QPalette::Highlight, highlight.Ground);
    set(QPalette::HighlightedText, highlight.Text);
    set(QPalette::ToolTipBase, hint.Ground);
    set(QPalette::ToolTipText, hint.Text);
    set(QPalette::Link, fallback.color(QPalette::Active, QPalette::Link));
    set(QPalette::LinkVisited, fallback.color(QPalette::Active, QPalette::LinkVisited));
    // The alternate rows and the placeholder follow the readable text.
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    set(QPalette::AlternateBase, Mixed(base.Ground, text, 0.06));
    set(QPalette::PlaceholderText, Mixed(text, base.Ground, 0.5));
    FillShades(palette, button.Ground);
}

void FillDisabled(QPalette& palette)
{
    CopyGroup(palette, QPalette::Active, QPalette::Disabled);
    for (const TsReadability& rule : disabledRules)
        palette.setColor(QPalette::Disabled, rule.Text,
                         Mixed(palette.color(QPalette::Active, rule.Text), palette.color(QPalette::Active, rule.Ground),
                               0.5));
    // A disabled selection shows, but quieter.
    palette.setColor(QPalette::Disabled, QPalette::Highlight,
                     Mixed(palette.color(QPalette::Active, QPalette::Highlight),
                           palette.color(QPalette::Active, QPalette::Base), 0.5));
}

// The roles a colour taken from the palette is looked for among: a ground
// follows a ground, a text a text, the closer kin first.
constexpr QPalette::ColorRole groundRoles[] = {
    QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::Highlight,
    QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow,
};
constexpr QPalette::ColorRole textRoles[] = {
    QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText, QPalette::ToolTipText,
    QPalette::PlaceholderText, QPalette::BrightText, QPalette::Link, QPalette::LinkVisited,
};

template <std::size_t N>
bool IsAmong(QPalette::ColorRole role, const QPalette::ColorRole (&roles)[N])
{
    return std::find(std::begin(roles), std::end(roles), role) != std::end(roles);
}

// after's colour for a colour of before in the given role and group, and
// whether before had it in that very role; none when before has it nowhere
// the role's kind may take it from.
struct TFollowed
{
    QColor Color;
    bool SameRole = false;
};

template <std::size_t N>
std::optional<TFollowed> FollowedColor(const QColor& color, QPalette::ColorGroup group, QPalette::ColorRole role,
                                       const QPalette::ColorRole (&kin)[N], const QPalette& before,
                                       const QPalette& after)
{
    for (const QPalette::ColorGroup in : {group, QPalette::Active}) {
        if (before.color(in, role).rgba64() == color.rgba64())
            return TFollowed{after.color(in, role), true};
        for (const QPalette::ColorRole other : kin)
            if (before.color(in, other).rgba64() == color.rgba64())
                return TFollowed{after.color(in, other), false};
    }
    return std::nullopt;
}

std::optional<TFollowed> FollowedColor(const QBrush& brush, QPalette::ColorGroup group, QPalette::ColorRole role,
                                       const QPalette& before, const QPalette& after)
{
    if (brush.style() != Qt::SolidPattern)
        return std::nullopt;
    if (IsAmong(role, groundRoles))
        return FollowedColor(brush.color(), group, role, groundRoles, before, after);
    if (IsAmong(role, textRoles))
        return FollowedColor(brush.color(), group, role, textRoles, before, after);
    return std::nullopt;
}

// How many roles palette sets in any group.
int RolesSet(const QPalette& palette)
{
    int roles = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            if (palette.isBrushSet(QPalette::ColorGroup(group), QPalette::ColorRole(role))) {
                ++roles;
                break;
            }
    return roles;
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& ground, double least)
{
    if (ContrastRatio(text, ground) >= least)
        return text;
    const QColor extreme = IsDark(ground) ? QColor(Qt::white) : QColor(Qt::black);
    // The least share of the extreme that reaches the contrast, to a channel step.
    double low = 0, high = 1;
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mixed(text, extreme, middle), ground) >= least ? high : low) = middle;
    }
    return Mixed(text, extreme, high);
}

QPalette SkinPalette(const TsSkinModel& skin, const QPalette& fallback)
{
    QPalette palette = fallback;
    FillActive(palette, skin, fallback);
    FillDisabled(palette);
    KeepTextReadable(palette, QPalette());
    CopyGroup(palette, QPalette::Active, QPalette::Inactive);
    return palette;
}

void CopyColorsSetIn(QPalette& palette, const QPalette& own)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (own.isBrushSet(g, r))
                palette.setBrush(g, r, own.brush(g, r));
        }
}

void KeepColorsSetIn(QPalette& palette, const QPalette& own)
{
    CopyColorsSetIn(palette, own);
    // Alternate rows go with the program's field colour, not the skin's.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = QPalette::ColorGroup(group);
        if (own.isBrushSet(g, QPalette::Base) && !own.isBrushSet(g, QPalette::AlternateBase))
            palette.setBrush(g, QPalette::AlternateBase, own.brush(g, QPalette::Base));
    }
}

void KeepTextReadable(QPalette& palette, const QPalette& own)
{
    // The widgets of a window ask with a few palettes again and again (one
    // per kind of control), and each answer costs dozens of contrast checks:
    // the last few answers are kept, the latest first. The colours set (the
    // resolve masks) count as much as the colours.
    struct TAnswer
    {
        QPalette Palette, Own, Readable;
    };
    constexpr std::size_t kept = 8;
    thread_local std::vector<TAnswer> answers;
    const auto same = [](const QPalette& a, const QPalette& b) { return a.resolveMask() == b.resolveMask() && a == b; };
    const auto found = std::find_if(answers.begin(), answers.end(), [&](const TAnswer& answer) {
        return same(palette, answer.Palette) && same(own, answer.Own);
    });
    if (found != answers.end()) {
        std::rotate(answers.begin(), found, found + 1);
        const QPalette::ColorGroup current = palette.currentColorGroup();
        palette = answers.front().Readable;
        palette.setCurrentColorGroup(current);
        return;
    }
    TAnswer answer{palette, own, {}};
    const auto keep = [&](QPalette::ColorGroup group, const auto& rules) {
        for (const TsReadability& rule : rules)
            if (!own.isBrushSet(group, rule.Text))
                MakeReadable(palette, group, rule);
    };
    keep(QPalette::Active, enabledRules);
    keep(QPalette::Inactive, enabledRules);
    keep(QPalette::Disabled, disabledRules);
    answer.Readable = palette;
    if (answers.size() == kept)
        answers.pop_back();
    answers.insert(answers.begin(), std::move(answer));
}

bool FollowPaletteChange(QPalette& own, const QPalette& before, const QPalette& after)
{
    QPalette followed = own;
    const bool oneRole = RolesSet(own) == 1;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (!own.isBrushSet(g, r))
                continue;
            const std::optional<TFollowed> color = FollowedColor(own.brush(g, r), g, r, before, after);
            // One colour of the program's own choosing: the others are its
            // choice as well (black text on a white page), whatever the palette had.
            // So is a colour equal to the palette's own for its role when the
            // widget sets other roles too: copying it there changes nothing.
            if (!color || (color->SameRole && !oneRole))
                return false;
            followed.setColor(g, r, color->Color);
        }
    if (followed == own)
        return false;
    own = followed;
    return true;
}
