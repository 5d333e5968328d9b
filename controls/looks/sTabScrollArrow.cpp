/*
 * Paints one scroll arrow of a tab bar over the canvas. It picks a state from the button, paints
 * the button section over the part of the background that lies under the arrow, and then centres
 * the arrow glyph for the bar's direction and for which end the button sits at.
 */
#include "controls/looks/sTabScrollArrow.h"

#include "controls/core/DevicePaint.h"
#include "controls/looks/sControlLook.h"
#include "engine/sSkinManager.h"
#include "render/sSectionPaint.h"

#include <QToolButton>

void PaintTabScrollArrow(const TControlCanvas& canvas, const QToolButton& button, bool vertical)
{
    // A disabled button is state 0; otherwise pressed gives 2, under the mouse gives 1 and idle
    // gives 0, and pressed wins over hover.
    const int state = !button.isEnabled() ? 0 : button.isDown() ? 2 : button.underMouse() ? 1 : 0;
    const TRect place = canvas.Place(WholeOf(button));
    const BackgroundRef& beneath = canvas.Beneath;
    const TPoint under = canvas.Under(place);
    // The arrow's place in the background's own pixels is the background's origin plus the offset
    // under the place, with the same size as the place.
    const TRect behind{beneath.X + under.X, beneath.Y + under.Y, beneath.X + under.X + place.Width(),
                       beneath.Y + under.Y + place.Height()};
    TsSkinManager& skin = canvas.Pictures();
    PaintSectionByName(canvas.Bitmap, "UPDOWNBTN", "BUTTON", beneath.Ready ? beneath.Bmp : nullptr,
                       beneath.FillColor, behind, &skin, state);
    // The name "ScrollLeftButton" selects the first glyph, which is top in a vertical bar and left
    // otherwise; any other name gets bottom or right.
    const bool first = button.objectName() == QLatin1String("ScrollLeftButton");
    const TsStdIndexes& s = skin.StdIndexes;
    const int glyph = vertical ? (first ? s.ScrollBtnTopGlyph : s.ScrollBtnBottomGlyph)
                               : (first ? s.ScrollBtnLeftGlyph : s.ScrollBtnRightGlyph);
    PaintCentredGlyph(canvas.Bitmap, place, glyph, state, button.isEnabled() ? 1 : 0, skin);
}
