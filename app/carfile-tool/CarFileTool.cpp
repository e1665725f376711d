// stunt-carfile: the player car's authoring tools over car files.
//
//   stunt-carfile validate <car.json>...
//       Checks each file's "controller" section; prints the file, the path inside it and the reason
//       of the first problem. Exit status 1 when any file fails.
//   stunt-carfile adjust-wheel-shapes <car.json> [--write]
//       Builds the car, fits each wheel collider to its visual wheel (AdjustWheelShapes) and prints
//       the resulting wheel positions and radii; --write stores them in the file's "wheels".
//   stunt-carfile drive-figures <car.json>...
//       Drives each car at full throttle on flat ground (50 Hz steps) and prints its 0-100 km/h time
//       and top speed.
//   stunt-carfile com-to-parametric <car.json> --com X,Y,Z [--write]
//       Takes a centre-of-mass marker at the car-local point X,Y,Z (m) and turns it into the
//       parametric centre-of-mass settings (FromTransformToParametricCoM); --write stores them in the
//       file's "controller" section.
//
// Files are loaded and saved whole: every key the command does not change stays as it was.

#include "CarFileDocument.h"
#include "ToolCar.h"

#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSetup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: stunt-carfile validate <car.json>...\n"
                         "       stunt-carfile adjust-wheel-shapes <car.json> [--write]\n"
                         "       stunt-carfile drive-figures <car.json>...\n"
                         "       stunt-carfile com-to-parametric <car.json> --com X,Y,Z [--write]\n");
    return 2;
}

bool ParseVector(std::string_view text, host::Vector3& out)
{
    float v[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t end = i < 2 ? text.find(',', start) : text.size();
        if (end == std::string_view::npos)
            return false;
        const std::string part(text.substr(start, end - start));
        char* parsedEnd = nullptr;
        v[i] = std::strtof(part.c_str(), &parsedEnd);
        if (part.empty() || parsedEnd != part.c_str() + part.size())
            return false;
        start = end + 1;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

int Validate(const std::vector<std::string>& files)
{
    int failures = 0;
    for (const std::string& file : files)
    {
        CarFileDocument document;
        std::string error;
        Kestrel::ControllerSettings settings;
        if (!document.Load(file, error) || !document.ParseController(settings, error))
        {
            std::printf("%s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: controller ok (%zu wheels)\n", file.c_str(), settings.wheels.size());
    }
    return failures == 0 ? 0 : 1;
}

int AdjustWheelShapes(const std::string& file, bool write)
{
    CarFileDocument document;
    std::string error;
    Kestrel::ControllerSettings settings;
    if (!document.Load(file, error) || !document.ParseController(settings, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ToolCar car;
    if (!car.Build(file, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    car.Controller().AdjustWheelShapes();
    for (const ToolCar::WheelShape& shape : car.WheelShapes())
    {
        std::printf("%s: position %.4f %.4f %.4f radius %.4f\n", shape.name.c_str(), shape.position.x,
                    shape.position.y, shape.position.z, shape.radius);
        document.SetWheelShape(shape.name, shape.position, shape.radius);
    }
    if (write && !document.Save(error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int DriveFigures(const std::vector<std::string>& files)
{
    int failures = 0;
    for (const std::string& file : files)
    {
        ToolCar car;
        std::string error;
        if (!car.Build(file, error))
        {
            std::printf("%s\n", error.c_str());
            ++failures;
            continue;
        }
        Kestrel::VehicleController& controller = car.Controller();
        car.World().RunFor(1.0f, 0.02f); // settle on the suspension
        car.Input().SetAxis("Vertical", 1.0f);
        float time = 0.0f;
        float to100 = -1.0f;
        float top = 0.0f;
        for (int step = 0; step < 60 * 50; ++step) // a minute of full throttle
        {
            car.World().RunFrame(0.02f);
            time += 0.02f;
            top = std::max(top, controller.speed());
            if (to100 < 0.0f && controller.speed() >= 100.0f / 3.6f)
                to100 = time;
        }
        // A full-lock turn from 72 km/h: how far the body rolls and whether it stays on its wheels.
        ToolCar turning;
        (void)turning.Build(file, error);
        Kestrel::VehicleController& turner = turning.Controller();
        turning.World().RunFor(1.0f, 0.02f);
        turning.Input().SetAxis("Vertical", 1.0f);
        for (int step = 0; step < 60 * 50 && turner.speed() < 20.0f; ++step)
            turning.World().RunFrame(0.02f);
        turning.Input().SetAxis("Vertical", 0.0f);
        turning.Input().SetAxis("Horizontal", 1.0f);
        float maxRoll = 0.0f;
        for (int step = 0; step < 4 * 50; ++step)
        {
            turning.World().RunFrame(0.02f);
            const host::Vector3 up = turning.Root().GetTransform().Up();
            maxRoll = std::max(maxRoll, host::Vector3::Angle(up, host::Vector3::Up()));
        }
        std::printf("%s: full-lock turn from 72 km/h: max body tilt %.1f degrees%s\n", file.c_str(), maxRoll,
                    maxRoll > 60.0f ? " (rolled over)" : "");
        if (to100 < 0.0f)
            std::printf("%s: 0-100 km/h not reached, top speed %.1f km/h (%.2f m/s of %.2f)\n", file.c_str(),
                        top * 3.6f, top, controller.maxSpeedForward);
        else
            std::printf("%s: 0-100 km/h %.2f s, top speed %.1f km/h (%.2f m/s of %.2f)\n", file.c_str(),
                        to100, top * 3.6f, top, controller.maxSpeedForward);
    }
    return failures == 0 ? 0 : 1;
}

int ComToParametric(const std::string& file, host::Vector3 com, bool write)
{
    CarFileDocument document;
    std::string error;
    Kestrel::ControllerSettings settings;
    if (!document.Load(file, error) || !document.ParseController(settings, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ToolCar car;
    if (!car.Build(file, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Kestrel::VehicleController& controller = car.Controller();
    controller.centerOfMassTransform = car.AddMarker("CenterOfMass", com).GetHandle();
    controller.centerOfMassMode = Kestrel::CenterOfMassMode::Transform;
    controller.FromTransformToParametricCoM();
    std::printf("centerOfMassPosition %.4f centerOfMassHeightOffset %.4f\n", controller.centerOfMassPosition,
                controller.centerOfMassHeightOffset);
    document.SetControllerSetting("centerOfMassMode", static_cast<int>(controller.centerOfMassMode));
    document.SetControllerSetting("centerOfMassPosition", controller.centerOfMassPosition);
    document.SetControllerSetting("centerOfMassHeightOffset", controller.centerOfMassHeightOffset);
    if (write && !document.Save(error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    host::SetLogEchoLevel(host::LogLevel::Warning);
    if (argc < 3)
        return Usage();
    const std::string_view command = argv[1];
    std::vector<std::string> files;
    bool write = false;
    bool haveCom = false;
    host::Vector3 com;
    for (int i = 2; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--write")
            write = true;
        else if (arg == "--com" && i + 1 < argc)
        {
            if (!ParseVector(argv[++i], com))
                return Usage();
            haveCom = true;
        }
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            files.emplace_back(arg);
    }
    if (command == "validate" && !files.empty())
        return Validate(files);
    if (command == "adjust-wheel-shapes" && files.size() == 1)
        return AdjustWheelShapes(files[0], write);
    if (command == "drive-figures" && !files.empty())
        return DriveFigures(files);
    if (command == "com-to-parametric" && files.size() == 1 && haveCom)
        return ComToParametric(files[0], com, write);
    return Usage();
}
