/* The host's own functions that the README's Pelmora sample calls; the
 * sample test plays them with a small simulated feeder. */
#ifndef README_HOST_FUNCTIONS_H
#define README_HOST_FUNCTIONS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t VisionFindPart(float* x, float* y);
void FeederVibrate(int32_t act, const uint16_t* param, uint16_t tim);
int PartInTarget(void);

/* Defined by the sample. */
void Tune(int32_t model, int32_t act);

#ifdef __cplusplus
}
#endif

#endif
