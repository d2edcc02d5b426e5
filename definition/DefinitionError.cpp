/*
 * Keeps the error text both as a QString and as runtime_error's what().
 */
#include "definition/DefinitionError.h"

namespace definition {

DefinitionError::DefinitionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace definition
