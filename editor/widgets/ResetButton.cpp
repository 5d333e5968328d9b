#include "editor/widgets/ResetButton.h"
#include "controls/widgets/sSpeedButton.h"
#include "render/BitmapImage.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

TBitmap IconGlyph(const QIcon& icon)
{
    constexpr int size = 16;
    TBitmap glyph(size, size, TPixelFormat::pf32bit);
    QImage image = BitmapImage(glyph);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, icon.pixmap(size, size));
    return glyph;
}

} // namespace

void SetButtonIcon(TsSpeedButton& button, const QIcon& icon)
{
    button.setIcon(icon);
    button.Look.Glyph = IconGlyph(icon);
}

QToolButton* NewResetButton(const QString& key)
{
    auto* button = new TsSpeedButton;
    SetButtonIcon(*button, QApplication::style()->standardIcon(QStyle::SP_DialogDiscardButton));
    button->setToolTip(key);
    button->setAccessibleName(QStringLiteral("Reset ") + key);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(false);
    return button;
}
