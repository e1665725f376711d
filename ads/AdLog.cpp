/*
 * Logs ad failures as prefixed warnings.
 */
#include "ads/AdLog.h"

#include "host/core/Log.h"

#include <exception>
#include <string>

namespace ads
{

void LogAdException(std::string_view text)
{
    std::string line(kExceptionPrefix);
    line += text;
    host::LogWarning(line);
}

void LogCurrentException()
{
    try
    {
        // Rethrows the exception being handled to learn its type; with none active this would end
        // in std::terminate.
        throw;
    }
    catch (const std::exception& e)
    {
        LogAdException(e.what());
    }
    catch (...)
    {
        LogAdException("unknown exception");
    }
}

} // namespace ads
