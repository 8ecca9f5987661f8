// Placeholder until the graphics services land.
#include "graphics.h"
void InitGraph(int16_t&, int16_t&, std::string_view) {}
void CloseGraph() {}
void ClearDevice() {}
void SetBkColor(int) {}
void SetColor(int) {}
void Rectangle(int, int, int, int) {}
void Line(int, int, int, int) {}
void Circle(int, int, int) {}
void SetTextStyle(int, int, int) {}
void OutTextXY(int, int, std::string_view) {}
namespace platform {
bool GraphicsActive() { return false; }
void ResetGraphics() {}
}
