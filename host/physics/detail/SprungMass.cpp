/*
 * Splits a body's mass over its wheels: sums over the wheel positions fill a small symmetric
 * system, and its solution gives each share as a linear function of x and z. When three unknowns
 * cannot be told apart, a two-unknown system along the wheels' main direction is tried, and equal
 * shares are the last resort. Whichever path ran, the closing loops cut negative shares and
 * rescale the rest.
 */
#include "host/physics/detail/SprungMass.h"

#include <cmath>
#include <utility>

namespace host::physics_detail
{

namespace
{

// Solves the symmetric n x n system a * y = b (n <= 3) by Gaussian elimination with pivoting; false
// when it is (nearly) singular.
bool Solve(double a[3][3], double b[3], int n, double y[3])
{
    // Pivoting swaps entries of this table, not rows of a. Both a and b are overwritten on the
    // way, while y is written only once no pivot has failed.
    int order[3] = {0, 1, 2};
    double scale = 0.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            scale = std::fmax(scale, std::fabs(a[r][c]));
    if (scale == 0.0)
        return false;
    for (int col = 0; col < n; ++col)
    {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[order[r]][col]) > std::fabs(a[order[pivot]][col]))
                pivot = r;
        std::swap(order[col], order[pivot]);
        const double p = a[order[col]][col];
        // Measured against the largest entry of the matrix as it came in, so multiplying the whole
        // matrix by a factor does not change the verdict.
        if (std::fabs(p) < 1e-9 * scale)
            return false;
        for (int r = col + 1; r < n; ++r)
        {
            const double f = a[order[r]][col] / p;
            for (int c = col; c < n; ++c)
                a[order[r]][c] -= f * a[order[col]][c];
            b[order[r]] -= f * b[order[col]];
        }
    }
    for (int col = n - 1; col >= 0; --col)
    {
        double sum = b[order[col]];
        for (int c = col + 1; c < n; ++c)
            sum -= a[order[col]][c] * y[c];
        y[col] = sum / a[order[col]][col];
    }
    return true;
}

} // namespace

void ComputeSprungMasses(const float* x, const float* z, std::size_t count, float totalMass, float* out)
{
    if (count == 0)
        return;
    const double n = static_cast<double>(count);
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        sx += x[i];
        sz += z[i];
        sxx += double(x[i]) * x[i];
        szz += double(z[i]) * z[i];
        sxz += double(x[i]) * z[i];
    }

    // Least-norm solution m = A^T y of A m = (M, 0, 0), A's rows being 1, x_i and z_i.
    double y[3] = {0, 0, 0};
    double a3[3][3] = {{n, sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double b3[3] = {totalMass, 0, 0};
    double ux = 0, uz = 0; // direction of the wheel line when the wheels are collinear
    bool solved = count >= 3 && Solve(a3, b3, 3, y);
    if (!solved)
    {
        // Collinear (or two) wheels: balance along the direction in which they spread most.
        const double cxx = sxx - sx * sx / n;
        const double czz = szz - sz * sz / n;
        const double cxz = sxz - sx * sz / n;
        // Angle of the main axis of the spread. Wheels at z = -1 and 1 with x = 0 give cxx = 0 and
        // czz = 2, so the angle is a quarter turn and u runs along z.
        const double angle = 0.5 * std::atan2(2.0 * cxz, cxx - czz);
        ux = std::cos(angle);
        uz = std::sin(angle);
        double su = 0, suu = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const double u = ux * x[i] + uz * z[i];
            su += u;
            suu += u * u;
        }
        double a2[3][3] = {{n, su, 0}, {su, suu, 0}, {0, 0, 0}};
        double b2[3] = {totalMass, 0, 0};
        double y2[3] = {0, 0, 0};
        if (count >= 2 && Solve(a2, b2, 2, y2))
        {
            y[0] = y2[0];
            // The share is y2[0] + y2[1] * u with u = ux * x + uz * z, so the slope splits into x
            // and z parts and the loop below serves both solutions.
            y[1] = y2[1] * ux;
            y[2] = y2[1] * uz;
            solved = true;
        }
    }

    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double m = solved ? y[0] + y[1] * x[i] + y[2] * z[i] : totalMass / n;
        // Two wheels at z = 1 and 3 under a mass of 100 solve to 150 and -50; the cut leaves 150
        // and 0, and the rescaling makes that 100 and 0.
        out[i] = static_cast<float>(m > 0.0 ? m : 0.0);
        sum += out[i];
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] =
            sum > 0.0 ? static_cast<float>(out[i] * (totalMass / sum)) : static_cast<float>(totalMass / n);
}

} // namespace host::physics_detail
