/*
 * Exports SendHttpPost under an unmangled C name, so dlsym can find it.
 */
#include "app/http_module.h"

extern "C" __attribute__((visibility("default"))) calcora::HttpReply calcora_http_post(
    const calcora::HttpPost& post) {
    return calcora::SendHttpPost(post);
}
