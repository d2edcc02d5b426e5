#pragma once

#include <QString>

#include <stdexcept>

namespace definition {

// A damaged definition or report block, or plain data that cannot be
// written as one. The message names the section, the object and the item.
class DefinitionError : public std::runtime_error {
public:
    explicit DefinitionError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace definition
