#pragma once
// Clock sources: where the world's notion of "now" comes from.
// The windowed game reads the monotonic clock; tests and the headless runner use a virtual clock
// that only moves when told, so a 19-second splash costs microseconds in a test.

#include <chrono>

namespace host
{

class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual double Now() = 0; // seconds since an arbitrary fixed origin
};

class MonotonicClock final : public ClockSource
{
public:
    double Now() override
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class VirtualClock final : public ClockSource
{
public:
    double Now() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

} // namespace host
