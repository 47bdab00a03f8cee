// Turning the host's buffers into point clouds. These builders only append
// to a cloud they are given, so the viewer frame can hand them the very
// object that the visualizer will share, and tests can run them without a
// window.
//
// Open3D draws in single precision: data far from the origin compared with
// its spread would keep no bits for the spread. So each point is appended
// less an origin that lies within the data, the centre of the box around
// all its finite points; the view, its turning centre and the height
// colouring depend only on where points lie relative to one another, so the
// shift does not show. A point with a non-finite coordinate is left out: it
// would make that box, which fits the view and scales the colouring,
// infinite.
#ifndef VEXMIRA_CLOUDS_H
#define VEXMIRA_CLOUDS_H

#include <cstdint>
#include <vector>

#include <open3d/geometry/PointCloud.h>

#include "vexmira.h"

namespace vexmira {

// A height at or below this value marks a pixel without data.
constexpr std::int32_t kNoDataLimit = -1000000000;
// A height times this factor is the point's Z.
constexpr double kHeightScale = 1e-5;
// Record colour channels are 0..255; the viewer reads colours on 0..1.
constexpr double kColorChannelMax = 255.0;

struct HeightImage {
    const std::int32_t* heights;  // rows one after another, no gap
    std::int32_t width;           // values per row
    std::int32_t height;          // rows
    double pitchRow;              // row index to X
    double pitchCol;              // column index to Y
};

// Appends one point per sampled pixel that has data and a finite position:
// every `step`-th row, and within it every `step`-th column, both from 0.
// The row gives X, the column Y, the height times kHeightScale Z; each point
// is appended less the centre of the box around them, which is returned.
// `step` must be at least 1.
Eigen::Vector3d AppendHeightPoints(const HeightImage& image, std::int32_t step,
                                   open3d::geometry::PointCloud& cloud);

// Walks consecutive groups of records, one group per call. Each group is
// sampled from its own first record; a count of 0 or below is an empty
// group. Records the step passes over are not read.
class GroupScanner {
public:
    // `step` must be at least 1; `counts` holds `groupCount` entries.
    GroupScanner(const Point3DRecord* records, const std::int32_t* counts,
                 std::int32_t groupCount, std::int32_t step);

    // Appends the next group's sampled records that have a finite position
    // to `cloud`: that position less Origin(), and the colour of each that
    // has one. The first call counts every group first.
    void ScanNextGroup(open3d::geometry::PointCloud& cloud);

    // One origin for all groups, however the records are split into them:
    // the centre of the box around every sampled record with a finite
    // position, found by the first call's count; (0, 0, 0) before it. No
    // finite record lies further from it than half the box's extent, so
    // every shifted coordinate stays finite and within the data's spread.
    const Eigen::Vector3d& Origin() const { return origin_; }

private:
    // Where one group's records start and what it appends, known before its
    // lists are allocated.
    struct CountedGroup {
        const Point3DRecord* first = nullptr;
        std::int32_t count = 0;
        std::size_t points = 0;
        std::size_t colours = 0;
    };

    // One pass over every group: each group's counts and the common origin.
    void CountAllGroups();

    const Point3DRecord* records_;
    const std::int32_t* counts_;
    std::int32_t groupCount_;
    std::int32_t step_;
    std::vector<CountedGroup> groups_;
    std::size_t nextGroup_ = 0;
    Eigen::Vector3d origin_ = Eigen::Vector3d::Zero();
};

}  // namespace vexmira

#endif
