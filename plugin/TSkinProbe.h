#pragma once

#include "plugin/ProbedWidget.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPickOutline;
class TsSkinManager;

// The inspector window: picks a widget of the program (the one under the
// pointer is outlined, a click selects it and never reaches the program),
// shows how it wears the skin (class, dresser, section, kind, state, and the
// keys that state reads with where each value comes from), a tree of its
// window with the title bar's parts, and asks a running editor to show the
// section. It watches events only while picking and changes nothing of the
// program's widgets; closed, it is deleted with everything it made.
class TSkinProbe : public QWidget
{
public:
    explicit TSkinProbe(const TsSkinManager& manager);
    ~TSkinProbe() override;

    void StartPicking();
    bool Picking() const { return picking_; }
    // Shows widget (a title bar part when windowPoint, in window
    // coordinates, lies on one) and the tree of its window with it marked.
    void Select(QWidget* widget, std::optional<QPoint> windowPoint = std::nullopt);
    QWidget* Selected() const { return selected_; }
    const TProbed& Shown() const { return shown_; }
    // Asks the editor to show the shown section; says how it went.
    void EditSection();
    QString StatusText() const;
    // The bytes the program's skinned widgets keep in pictures, as last shown.
    QString CacheBytesText() const;
    void ShowCacheBytes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TTarget
    {
        QWidget* Widget = nullptr;
        QPoint WindowPoint;
        QRect Area; // global coordinates
    };
    // The program's widget (or title bar part) at a global position in window.
    std::optional<TTarget> TargetAt(QObject* window, QPoint global) const;
    bool IsOwn(const QWidget* widget) const;
    void StopPicking(bool swallowRelease);
    void UpdateFilter();
    void ShowSelection(QWidget* widget, std::optional<QPoint> windowPoint);
    void MarkInTree(const QWidget* widget);
    void FillTree(QWidget* window);
    void AddTreeItems(QTreeWidgetItem* parent, QWidget* widget);
    void AddTitleParts(QTreeWidgetItem* windowItem, QWidget* window);
    void TreeItemChosen(QTreeWidgetItem* item);
    void ShowDetails();
    void Say(const QString& text);

    const TsSkinManager& manager_;
    std::unique_ptr<TPickOutline> outline_;
    QPushButton* pick_ = nullptr;
    QPushButton* edit_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* summary_ = nullptr;
    QTreeWidget* keys_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* cacheBytes_ = nullptr;
    bool picking_ = false;
    bool swallowRelease_ = false;
    bool filtering_ = false;
    QPointer<QWidget> selected_;
    TProbed shown_;
    TProbedSkin skin_;
};
