// Counts the plan's recalculations (each says "working" on the status line
// of a plan in a window) and hands everything on to the window's own.
#pragma once

#include "VLUserInteraction.h"

struct RecalculationCounter : VLUserInteraction {
    VLUserInteraction *former = VLUserInteraction::current();
    int recalculations = 0;
    RecalculationCounter() { VLUserInteraction::setCurrent(this); }
    ~RecalculationCounter() override { VLUserInteraction::setCurrent(former); }
    void askSchedulingQuestion(int type, const QString &message, const QStringList &options,
        QuestionCompletion completion) override
    {
        former->askSchedulingQuestion(type, message, options, std::move(completion));
    }
    void showStatusText(const QString &text, int type) override
    {
        if (type == StatusWorking)
            ++recalculations;
        former->showStatusText(text, type);
    }
    void beep() override { former->beep(); }
};
