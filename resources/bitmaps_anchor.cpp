// The library that carries the embedded bitmap resources needs one source of its own.
namespace vexillo_bitmaps {}
