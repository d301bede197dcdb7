// libzyn.so: the engine as one shared library, linked from its modules. Only
// the names of the host and add-on interfaces are exported.
