/* Compiled as C: the public header must stay valid C, with the host's
 * record layout. */
#include <stddef.h>

#include "vexmira.h"

_Static_assert(offsetof(Point3DRecord, x) == 0, "x at byte 0");
_Static_assert(offsetof(Point3DRecord, y) == 8, "y at byte 8");
_Static_assert(offsetof(Point3DRecord, z) == 16, "z at byte 16");
_Static_assert(offsetof(Point3DRecord, r) == 24, "r at byte 24");
_Static_assert(offsetof(Point3DRecord, g) == 25, "g at byte 25");
_Static_assert(offsetof(Point3DRecord, b) == 26, "b at byte 26");
_Static_assert(offsetof(Point3DRecord, hasColor) == 28, "hasColor at byte 28");

/* The exports' C signatures, as a host declares pointers to them. */
typedef int32_t (*ShowImage)(const int32_t*, int32_t, int32_t, double, double, int32_t, int32_t,
                             int32_t, int32_t, int32_t);
typedef int32_t (*ShowPoints)(const Point3DRecord*, const int32_t*, int32_t, int32_t, int32_t,
                              int32_t, int32_t, int32_t);

ShowImage vexmira_c_show_image = TessivImage;
ShowPoints vexmira_c_show_points = TessivPoint;
