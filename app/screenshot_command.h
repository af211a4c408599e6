// The driver's "screenshot" command for runs that draw: {"cmd":"screenshot","path":"out.png"}
// writes the scene as it stands to a PNG and answers {"ok":true,"path":...} once the file is
// written, or ok:false naming what went wrong. It replaces the foundation's placeholder.
#pragma once

class Renderer;

void RegisterScreenshotCommand(Renderer& renderer);
