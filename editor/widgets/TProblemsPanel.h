#pragma once

#include "engine/sSkinProblems.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

// What `vespira check` reports for the open skin, one row a problem, read
// from the skin's files as they were last written. A click on a row names
// the section and key it concerns.
class TProblemsPanel : public QWidget
{
public:
    explicit TProblemsPanel(QWidget* parent = nullptr);

    // Checks the skin at path (a skin folder) again.
    void ShowProblems(const std::string& skinPath);
    void Clear();

    const std::vector<TsSkinProblem>& Problems() const { return problems_; }
    QListWidget* ListProblems;
    // Set by the owner: the user chose the problem at that section and key.
    std::function<void(const QString& section, const QString& key)> OnChoose;

    // A few rows high: the pages keep the room.
    QSize sizeHint() const override;

private:
    void ShowSummary(const QString& text);
    void Choose(int row);

    std::vector<TsSkinProblem> problems_;
    QLabel* summary_;
};
