// A duration typed as text with its unit, as the plan's sheets take it; the
// arrows (buttons, keys, wheel) step by one unit of the text's format, days
// while it is empty. The text is checked when the sheet reads it, not while
// it is typed.
#pragma once

#include <QtWidgets/QAbstractSpinBox>

class VLProject;

class VLDurationField : public QAbstractSpinBox
{
public:
    explicit VLDurationField(const VLProject *project, QWidget *parent = nullptr);

    void stepBy(int steps) override;
    void setText(const QString &text);

    // Reads the text: an empty one is 0 minutes in days. A readable one is
    // rewritten with its unit and answers its minutes and format; otherwise
    // the reason is set and the answer is false.
    bool readDuration(qint64 *minutes, qint32 *format, QString *refusal);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString &, int &) const override { return QValidator::Acceptable; }

private:
    const VLProject *m_project;
};
