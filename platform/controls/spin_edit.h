// Spin box for a whole number: its text is what the user typed, its value that text read
// as a number, and a value out of range is put back to the nearest bound when the box is left.
#pragma once

#include <QAbstractSpinBox>

namespace platform {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    // maxLength 0 puts no limit on the length of the text.
    SpinEdit(int minimum, int maximum, int maxLength, QWidget* parent = nullptr);

    // The text read as a 32-bit whole number, or the minimum when it is none.
    // text() (inherited) gives the text unchanged.
    int value() const;
    // Puts the text into the box as if typed, without raising `changed`, as selecting a list
    // item from code stays silent; false, and the box as it was, for a text that could not be
    // typed into it.
    bool setTypedText(const QString& text);
    // Corrects the text as leaving the box does, and more: a value out of range comes back to
    // the nearest bound, and a text that is no whole number shows the value it counts as. The
    // box then shows exactly the count it is priced with; a change raises `changed`.
    void settle();

    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // Every change of the text: typing, stepping, and the correction on leaving the box.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int clampedToRange(qint64 number) const;

    int m_minimum;
    int m_maximum;
};

} // namespace platform
