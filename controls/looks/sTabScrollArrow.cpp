#include "controls/looks/sTabScrollArrow.h"

#include "controls/looks/sControlLook.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <QToolButton>

TBitmap TabScrollArrowImage(const QToolButton& button, const TBitmap* barImage, TsSkinManager& skin, bool vertical)
{
    const int state = !button.isEnabled() ? 0 : button.isDown() ? 2 : button.underMouse() ? 1 : 0;
    TBitmap image = NewBitmap24(button.width(), button.height());
    const TRect place{button.x(), button.y(), button.x() + button.width(), button.y() + button.height()};
    PaintSectionByName(image, "UPDOWNBTN", "BUTTON", barImage, clFuchsia, place, &skin, state);
    const bool first = button.objectName() == QLatin1String("ScrollLeftButton");
    const TsStdIndexes& s = skin.StdIndexes;
    const int glyph = vertical ? (first ? s.ScrollBtnTopGlyph : s.ScrollBtnBottomGlyph)
                               : (first ? s.ScrollBtnLeftGlyph : s.ScrollBtnRightGlyph);
    PaintCentredGlyph(image, WholeOf(button), glyph, state, button.isEnabled() ? 1 : 0, skin);
    return image;
}
