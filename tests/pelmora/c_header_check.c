/* Compiled as C: the public header must stay valid C. */
#include "pelmora.h"

int pelmora_c_header_check(void) {
    ST_FedColC cmd = {0};
    EN_PlmTaskSta state = enPlmTaskWait;
    EN_PlmHostCmd answer = enPlmCmdVerify;
    return (int)sizeof(cmd) + (int)enLogicAdjIng + (int)state + (int)answer;
}
