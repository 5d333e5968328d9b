/*
 * Wraps Qt's message handler: warnings that start with "This plugin does not support" are dropped,
 * and every other message goes on to the handler that was installed before.
 */
#include "platform/QuietPlatform.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

void QuietPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultMessageHandler(type, context, message);
}

} // namespace

void InstallQuietPlatformLimits()
{
    if (!defaultMessageHandler)
        defaultMessageHandler = qInstallMessageHandler(QuietPlatformLimits);
}
