// A small form wearing a built-in Vespira skin: skinned controls (TsEdit,
// TsButton) beside plain Qt widgets, which the form's skin provider dresses
// through the adapters.
//
//   SkinnedForm [--skin NAME] [--quit-after-paint]
//     --skin NAME          a built-in skin ("Vespira Dark (internal)"); the first one
//                          when not given or not known
//     --quit-after-paint   leave as soon as the form was painted (for scripts)

#include "controls/adapters/ovThirdParty.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/Setup.h"
#include "controls/form/sSkinProvider.h"
#include "controls/core/sSystemColors.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinManager.h"
#include "platform/QuietPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <iostream>

namespace {

// Ends the program once the window it watches has painted.
class QuitAfterPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

QWidget* buttonRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(new TsButton(QStringLiteral("Skinned button")));
    layout->addWidget(new QPushButton(QStringLiteral("Plain button")));
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    InstallQuietPlatformLimits(); // no warnings from a platform without a display
    QApplication app(argc, argv);
    // Skin changes reach every window; Qt's palette follows the skin's colours.
    InstallSkinBroadcast();
    InstallSystemColors();

    const QStringList arguments = app.arguments();
    const qsizetype skinArgument = arguments.indexOf(QStringLiteral("--skin"));

    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    // The plain Qt widgets of skinned forms are dressed too.
    ListStandardAdaptedClasses(manager);
    try {
        manager.SetSkinName(skinArgument > 0 && skinArgument + 1 < arguments.size()
                                ? arguments[skinArgument + 1].toStdString()
                                : manager.InternalSkins().Items.front().Name);
    } catch (const ESkinLoadError& error) {
        std::cerr << "SkinnedForm: " << error.what() << '\n';
        return 1;
    }
    if (!manager.SkinData.Active) {
        std::cerr << "SkinnedForm: no skin could be loaded\n";
        return 1;
    }

    QWidget form;
    form.setWindowTitle(QStringLiteral("Skinned form"));
    auto* layout = new QFormLayout(&form);
    layout->addRow(QStringLiteral("Skinned edit"), new TsEdit);
    layout->addRow(QStringLiteral("Plain edit"), new QLineEdit(QStringLiteral("Qt's own QLineEdit")));
    auto* choices = new QComboBox;
    choices->addItems({QStringLiteral("First"), QStringLiteral("Second")});
    layout->addRow(QStringLiteral("Plain combo box"), choices);
    layout->addRow(new QCheckBox(QStringLiteral("A plain check box")));
    layout->addRow(buttonRow());
    new TsSkinProvider(&form); // skins the form: title bar, frame, background, plain widgets
    form.resize(420, 220);

    if (arguments.contains(QStringLiteral("--quit-after-paint")))
        form.installEventFilter(new QuitAfterPaint(&app));
    form.show();
    return app.exec();
}
