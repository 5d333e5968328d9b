#pragma once

// The window the start-up and memory benchmarks build: ordinary widgets, as a
// form of a plain Qt program has them, ten kinds in turn. Qt only, so a peer
// program that links nothing of ours builds exactly the same window.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The window's widget of index i: the kind is i modulo ten.
inline QWidget* WindowWidget(int i)
{
    switch (i % 10) {
    case 0: return new QPushButton(QStringLiteral("Button %1").arg(i));
    case 1: return new QCheckBox(QStringLiteral("Check %1").arg(i));
    case 2: return new QLineEdit(QStringLiteral("Edit %1").arg(i));
    case 3: {
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        return combo;
    }
    case 4: return new QSpinBox;
    case 5: {
        auto* list = new QListWidget;
        for (int item = 0; item < 20; ++item)
            list->addItem(QStringLiteral("Item %1").arg(item));
        return list;
    }
    case 6: {
        auto* tree = new QTreeWidget;
        for (int item = 0; item < 10; ++item)
            new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(item)});
        return tree;
    }
    case 7: return new QTableWidget(5, 3);
    case 8: {
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("First"));
        tabs->addTab(new QWidget, QStringLiteral("Second"));
        return tabs;
    }
    default: {
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(i));
        (new QVBoxLayout(group))->addWidget(new QRadioButton(QStringLiteral("Radio")));
        return group;
    }
    }
}

// count widgets in a grid of five columns, ten when there are more than forty.
inline std::unique_ptr<QWidget> WidgetWindow(int count = 40)
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    const int columns = count > 40 ? 10 : 5;
    for (int i = 0; i < count; ++i)
        grid->addWidget(WindowWidget(i), i / columns, i % columns);
    window->resize(900, 700);
    return window;
}
