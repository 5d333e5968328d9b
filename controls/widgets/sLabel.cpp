/*
 * Implements a QLabel whose text colour comes from the skin and goes into the palette, and which
 * can paint a named skin section behind itself. The colour comes from the label's own section
 * first. Failing that, when UseSkinColor is on, it comes from the nearest parent that gives one;
 * otherwise clFuchsia means no skin colour. standardPalette_ holds the palette without skin
 * colours. applying_ keeps the label's own setPalette from replacing it. Colours are reapplied on
 * parent change, on show and on skin commands.
 */
#include "controls/widgets/sLabel.h"

#include "controls/widgets/sSkinnedControl.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QPainter>

#include <algorithm>
#include <cctype>

namespace {

const TsSkinManager* ActiveDefaultManager()
{
    const TsSkinManager* skin = TsSkinManager::DefaultManager();
    // Only an active default manager counts; otherwise the label uses no skin colour.
    return skin && skin->SkinData.Active ? skin : nullptr;
}

} // namespace

TColor LabelSkinColor(const QWidget* label, const TsSkinManager& skin)
{
    for (QWidget* parent = label->parentWidget(); parent; parent = parent->parentWidget()) {
        // The command answers the section index plus one, so 0 becomes -1, which is not a valid
        // section.
        const int index = int(SendSkinCommand(parent, SkinCmdGetSection, 0)) - 1;
        if (!skin.IsValidSection(index))
            continue;
        const TsGeneralData& section = skin.SectionArray[std::size_t(index)];
        // A parent more than 50 percent transparent is skipped and the search goes on upward.
        if (section.Transparency > 50)
            continue; // the parent passes the question on
        // The first opaque parent decides: its own font colour if it gives one, else the skin's
        // global font colour.
        if (section.GiveOwnFont)
            return section.FontColor[1];
        break;
    }
    return skin.GlobalFontColor();
}

TsLabel::TsLabel(QWidget* parent) : QLabel(parent)
{
    // The palette at construction is the base that skin colours are laid over.
    standardPalette_ = palette();
}

TsLabel::TsLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    standardPalette_ = palette();
}

void TsLabel::SetUseSkinColor(bool value)
{
    useSkinColor_ = value;
    ApplySkinColors();
}

void TsLabel::SetSkinSection(const std::string& value)
{
    skinSection_ = value;
    // The name is stored upper-cased before any section lookup.
    std::transform(skinSection_.begin(), skinSection_.end(), skinSection_.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    ApplySkinColors();
}

void TsLabel::SetTransparent(bool value)
{
    transparent_ = value;
    setAutoFillBackground(!value);
    update();
}

int TsLabel::OwnSectionIndex() const
{
    const TsSkinManager* skin = ActiveDefaultManager();
    return skin && !skinSection_.empty() ? skin->SectionIndexOf(skinSection_) : -1;
}

TColor TsLabel::SkinTextColor() const
{
    const TsSkinManager* skin = ActiveDefaultManager();
    if (!skin)
        return clFuchsia;
    // The label's own section overrides UseSkinColor and the parent search.
    if (const int own = OwnSectionIndex(); own >= 0)
        return skin->SectionArray[std::size_t(own)].FontColor[1];
    return useSkinColor_ ? LabelSkinColor(this, *skin) : clFuchsia;
}

// The skin's colours go into the palette, so that the label draws its text
// (rich text, wrapping, buddies) as a label does.
void TsLabel::ApplySkinColors()
{
    // setPalette raises a PaletteChange event; the flag stops that event from taking the skinned
    // palette as the new base.
    if (applying_)
        return;
    applying_ = true;
    const TColor color = SkinTextColor();
    QPalette palette = standardPalette_;
    // With no skin colour, the base palette is restored unchanged.
    if (color != clFuchsia) {
        const TColor parent = ParentColorOf(parentWidget());
        const TColor under = parent != clFuchsia ? parent : WidgetColor(this);
        palette.setColor(QPalette::Active, QPalette::WindowText, ToQColor(color));
        palette.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(color));
        // The disabled text colour is derived from the skin colour and the colour underneath the
        // label.
        palette.setColor(QPalette::Disabled, QPalette::WindowText,
                         ToQColor(DisabledTextColor(color, under)));
    }
    setPalette(palette);
    applying_ = false;
    update();
}

bool TsLabel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
        // Palette changes made from outside become the new base.
        if (!applying_)
            standardPalette_ = palette();
        break;
    case QEvent::ParentChange:
    case QEvent::Show:
        ApplySkinColors();
        break;
    default:
        if (event->type() == SkinCommandEvent::EventType()) {
            const int command = static_cast<SkinCommandEvent*>(event)->SubCommand;
            if (command == SkinCmdSetSkin || command == SkinCmdRemoveSkin || command == SkinCmdRefresh)
                ApplySkinColors();
            // Skin command events are consumed here and never reach QLabel.
            return true;
        }
        break;
    }
    return QLabel::event(event);
}

void TsLabel::paintEvent(QPaintEvent* event)
{
    const int own = OwnSectionIndex();
    // A zero-sized label skips the section. Otherwise the section is shown first, and QLabel then
    // draws the text over it.
    if (own >= 0 && width() > 0 && height() > 0) {
        TBitmap background = NewBitmap24(width(), height());
        PaintSectionToDC(own, skinSection_, ParentBackgroundOf(this), TsSkinManager::DefaultManager(), background,
                         PositionInParent(this), TRect{0, 0, width(), height()}, 0, true);
        ShowBitmap(this, background);
    }
    QLabel::paintEvent(event);
}
