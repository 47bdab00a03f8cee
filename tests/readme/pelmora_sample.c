/* The README's Pelmora sample exactly as it stands, with the host functions
 * it calls declared. */
#include "host_functions.h"
#include "pelmora_readme_sample.c"
