// The Windows-1250 code page of the working files: which texts it can hold, and a
// validator that refuses typing characters it cannot hold.
#pragma once

#include <QValidator>

namespace platform {

// The code page's name for QStringEncoder and QStringDecoder.
inline constexpr char windows1250[] = "windows-1250";

// True when every character of text has a Windows-1250 byte.
bool fitsWindows1250(const QString& text);

// Refuses any edit that would put a character outside Windows-1250 into a field.
class Windows1250Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace platform
