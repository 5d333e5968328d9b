#include "plugin/TVespiraStyle.h"

#include <QStylePlugin>

// The "vespira" style for any Qt Widgets program: `program -style vespira`.
class TVespiraStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "vespira.json")

public:
    QStyle* create(const QString& key) override
    {
        return key.compare(QStringLiteral("vespira"), Qt::CaseInsensitive) == 0 ? new TVespiraStyle : nullptr;
    }
};

#include "VespiraStylePlugin.moc"
