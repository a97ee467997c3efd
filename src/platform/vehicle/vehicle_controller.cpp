#include "platform/vehicle/vehicle_controller.h"

namespace qr {

QR_DESCRIBE(VehicleController) {
    c.field("canBeControlled", &VehicleController::canBeControlled)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("steerInput", &VehicleController::steerInput);
}

}  // namespace qr
