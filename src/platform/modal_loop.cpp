/*
 * Keeps the count behind ModalDepth; scopes nest, so two alive at once add 2.
 */
#include "modal_loop.h"

namespace platform {
namespace {
int g_modalDepth = 0;
}  // namespace

int ModalDepth() { return g_modalDepth; }

ModalLoopScope::ModalLoopScope() { ++g_modalDepth; }

ModalLoopScope::~ModalLoopScope() { --g_modalDepth; }

}  // namespace platform
