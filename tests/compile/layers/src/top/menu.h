// A unit of two files; its header stands on nothing of its floor.
#pragma once
