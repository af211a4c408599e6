/*
 * Binds the driver's screenshot command to one renderer, which the handler keeps as a raw pointer,
 * so the renderer must outlive the last such command.
 */
#include "app/screenshot_command.h"

#include "engine/drive/automation.h"
#include "engine/render/renderer.h"

void RegisterScreenshotCommand(Renderer& renderer) {
    Renderer* r = &renderer;
    Automation::SetCommand("screenshot", [r](const nlohmann::json& command) {
        std::string error;
        auto path = Automation::ReadString(command, "path", error);
        if (!path) return DriverReply::Fail(error);
        // An empty string from SaveScreenshot means success.
        if (const std::string problem = r->SaveScreenshot(*path); !problem.empty()) return DriverReply::Fail("screenshot: " + problem);
        return DriverReply::Ok({{"path", *path}});
    });
}
