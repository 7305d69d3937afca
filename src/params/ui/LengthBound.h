#pragma once
// The length bound of a text field that keeps a longer text it was given: what the person
// types may not make the text longer than the bound, nor longer than it already is.

#include <QValidator>

namespace kembrix {

class LengthBound : public QValidator {
    Q_OBJECT
public:
    explicit LengthBound(QObject* parent = nullptr) : QValidator(parent) {}

    // bound 0: no bound. current: the length of the text now in the field.
    void Reset(int bound, int current);
    // Follows the field's text, so deleting from a longer text lowers what may be typed.
    void TextChanged(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    int bound_ = 0;
    int allowed_ = 0;
};

}  // namespace kembrix
