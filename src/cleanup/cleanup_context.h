// Placeholder: the clean-up program's state record.
#pragma once
