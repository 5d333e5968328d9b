#pragma once

// The window the start-up benchmarks build: 40 ordinary widgets, as a form of
// a plain Qt program has them. Qt only, so a peer program that links nothing
// of ours builds exactly the same window.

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

inline std::unique_ptr<QWidget> FortyWidgetWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    for (int i = 0; i < 40; ++i) {
        QWidget* widget = nullptr;
        switch (i % 10) {
        case 0: widget = new QPushButton(QStringLiteral("Button %1").arg(i)); break;
        case 1: widget = new QCheckBox(QStringLiteral("Check %1").arg(i)); break;
        case 2: widget = new QLineEdit(QStringLiteral("Edit %1").arg(i)); break;
        case 3: {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            widget = combo;
            break;
        }
        case 4: widget = new QSpinBox; break;
        case 5: {
            auto* list = new QListWidget;
            for (int item = 0; item < 20; ++item)
                list->addItem(QStringLiteral("Item %1").arg(item));
            widget = list;
            break;
        }
        case 6: {
            auto* tree = new QTreeWidget;
            for (int item = 0; item < 10; ++item)
                new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(item)});
            widget = tree;
            break;
        }
        case 7: widget = new QTableWidget(5, 3); break;
        case 8: {
            auto* tabs = new QTabWidget;
            tabs->addTab(new QWidget, QStringLiteral("First"));
            tabs->addTab(new QWidget, QStringLiteral("Second"));
            widget = tabs;
            break;
        }
        default: {
            auto* group = new QGroupBox(QStringLiteral("Group %1").arg(i));
            (new QVBoxLayout(group))->addWidget(new QRadioButton(QStringLiteral("Radio")));
            widget = group;
            break;
        }
        }
        grid->addWidget(widget, i / 5, i % 5);
    }
    window->resize(900, 700);
    return window;
}
