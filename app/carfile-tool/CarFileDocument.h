#pragma once
// CarFileDocument: one car file held as a whole JSON document, so a tool can change a few values and
// save it with every other key as it was. Parses the "controller" section with the player-car
// parser. Tool code; main thread only.

#include "host/core/math/Vector3.h"
#include "vehicle/VehicleSetup.h"

#include <memory>
#include <string>
#include <vector>

class CarFileDocument
{
public:
    CarFileDocument();
    ~CarFileDocument();

    [[nodiscard]] bool Load(const std::string& path, std::string& error);
    [[nodiscard]] bool Save(std::string& error) const;
    [[nodiscard]] bool ParseController(Kestrel::ControllerSettings& out, std::string& error) const;

    const std::string& Path() const { return m_path; }

    void SetWheelShape(const std::string& name, host::Vector3 position, float radius);
    void SetControllerSetting(const std::string& key, float value);
    void SetControllerSetting(const std::string& key, int value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};
