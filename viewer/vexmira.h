/* Vexmira: shows a height image or groups of 3D points as point clouds in an
 * interactive window that stays open until the user closes it. The window
 * opens looking down the Z axis at every point; in a window at least 8
 * pixels wide and 8 tall each is drawn wholly inside it, in a narrower one
 * each point's centre is. The view and the height colouring of uncoloured
 * points follow from the points alone, not from how they are grouped.
 *
 * Both functions block the calling thread while the window is open and
 * return 0 once the user has closed it. They return -1, before any window
 * opens, when the window's width or height is below 1 or above 8192 (its
 * position may be any value), when `step` is below 1 or when a buffer that
 * the call would read is null; and -1 when the window cannot be created or
 * when a standard exception (for instance memory running out) ended the
 * call. The caller's buffers are only read during the call. */
#ifndef VEXMIRA_H
#define VEXMIRA_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(VEXMIRA_BUILD)
#define VXM_API __declspec(dllexport)
#else
#define VXM_API __declspec(dllimport)
#endif
#else
#define VXM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One input point of TessivPoint; the records follow each other without gap. */
typedef struct Point3DRecord {
    double x;
    double y;
    double z;
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t unused;   /* never read */
    int32_t hasColor; /* non-zero: r, g, b give the point's colour */
} Point3DRecord;

#ifdef __cplusplus
static_assert(sizeof(Point3DRecord) == 32, "Point3DRecord is 32 bytes");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(Point3DRecord) == 32, "Point3DRecord is 32 bytes");
#endif

/* Shows `height` rows of `width` heights (row after row, no gap) as one
 * cloud: the pixel at row i, column j becomes (i * pitchRow, j * pitchCol,
 * value * 1e-5); values at or below -1000000000 mark pixels without data,
 * and a pixel whose position is not finite is not shown. Every `step`-th
 * row and column is shown. */
VXM_API int32_t TessivImage(const int32_t* heights, int32_t width, int32_t height,
                            double pitchRow, double pitchCol, int32_t step,
                            int32_t windowWidth, int32_t windowHeight,
                            int32_t windowLeft, int32_t windowTop);

/* Shows `groupCount` consecutive groups of records, one cloud per group;
 * groupCounts[k] records belong to group k (0 or below: none). Within each
 * group every `step`-th record is shown, starting from its first, unless a
 * coordinate of it is not finite. A group shows its records' colours when
 * every shown record has one. */
VXM_API int32_t TessivPoint(const Point3DRecord* points, const int32_t* groupCounts,
                            int32_t groupCount, int32_t step,
                            int32_t windowWidth, int32_t windowHeight,
                            int32_t windowLeft, int32_t windowTop);

#ifdef __cplusplus
}
#endif

#endif
