// Stands in for the GL driver in the leak check's test: a library opened at run time whose
// thread-local slot is dynamic TLS, which glibc mallocs on a thread's first use.
__thread void* driver_slot;

void** driver_tls_slot(void) { return &driver_slot; }
